/*
 * Carries pieces one cell along belts in which every cell is a property of its own. DoMovingStart
 * works in two passes: PrepareToMoving lifts the pieces out of all belt cells, then Move starts
 * one routine per cell that pulls in the piece lifted from the cell before it. A piece that leaves
 * an End cell fades away while the Start cell of its group brings in a copy. Each routine takes
 * one off s_movingCount when it is done, and DoMovingStop hides the arrows and forgets the lifted
 * pieces.
 */
#include "pieces/slots/Moving.h"

#include "board/BoardSound.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "pieces/PieceTemplates.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/BoardProperties.h"
#include "pieces/slots/PropertyFx.h"

#include <cstdlib>

namespace ZorvKel3::Slots {

using Elements::Element;
using Engine::Object;

namespace {

constexpr int DEPTH = 480;
// A belt's frames run this many times a second while it moves.
constexpr float BELT_FRAME_RATE = 12;

MovingDir NextDir(MovingDir dir)
{
    // The remainder wraps the last side round to the first, so 3 becomes 0. This relies on the
    // sides being numbered 0 to 3 in order around the cell.
    return static_cast<MovingDir>((static_cast<int>(dir) + 1) % 4);
}

// One cell out on a side, in the board's space (rows grow downwards).
Engine::Vec3 Outward(MovingDir side)
{
    switch (side) {
    case MovingDir::Left:
        return {-1.5f, 0, 0};
    case MovingDir::Top:
        return {0, 1.5f, 0};
    case MovingDir::Right:
        return {1.5f, 0, 0};
    case MovingDir::Bottom:
        return {0, -1.5f, 0};
    }
    return {0, 0, 0};
}

Moving* MovingOf(const Slot* slot)
{
    // A missing slot and a slot without a belt both give null, so callers need a single test.
    return slot ? dynamic_cast<Moving*>(slot->GetProperty(PropertyType::Moving)) : nullptr;
}

std::string BeltFrame(bool straight, int frame)
{
    return std::string(straight ? "cells/moving_straight_" : "cells/moving_corner_") + std::to_string(frame);
}

} // namespace

Dir MovingDir2SlotDir(MovingDir dir)
{
    switch (dir) {
    case MovingDir::Left:
        return Dir::L;
    case MovingDir::Top:
        return Dir::T;
    case MovingDir::Right:
        return Dir::R;
    case MovingDir::Bottom:
        return Dir::B;
    }
    return Dir::NONE;
}

void Moving::Build(Object& root)
{
    // The cover and the arrow hang under the belt, so the one rotation set in PreparePathSprites
    // turns all three.
    Object& belt = Object::Create("Belt", &root);
    belt.AddComponent<Engine::SpriteRenderer>();
    PropertyFx::AddArt(belt, "Cover", "cells/moving_cover", DEPTH, 2);
    Engine::SpriteRenderer& arrow = PropertyFx::AddArt(belt, "Arrow", "", DEPTH, 3);
    arrow.Owner().SetActive(false);
    root.AddComponent<Moving>();
}

void Moving::OnCreate()
{
    Property::OnCreate();
    m_belt = Owner().Find("Belt");
    m_beltRenderer = m_belt ? m_belt->GetComponent<Engine::SpriteRenderer>() : nullptr;
    if (m_beltRenderer) {
        m_beltRenderer->SetSortingLayer(PieceTemplates::FLOOR_LAYER);
        // A greater depth gives a lower order, which puts the belt beneath floor art of smaller
        // depth.
        m_beltRenderer->SetOrderInLayer(MAX_DEPTH - DEPTH);
    }
    m_cover = m_belt ? m_belt->Find("Cover") : nullptr;
    Object* arrow = m_belt ? m_belt->Find("Arrow") : nullptr;
    m_arrow = arrow ? arrow->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

void Moving::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam, bool isInitiallySet)
{
    Property::Initialize(slot, type, intParam, extraParam, isInitiallySet);
    m_depth = DEPTH;
    m_missionType = MissionType::None;
    // The end is found afresh by PrepareEndPoints at each step, so nothing from an earlier use may
    // stay here.
    m_endPoint = nullptr;
    m_liftedElement.Reset();
    ActiveArrow(false);
    // The level reader refuses a belt whose parameters do not parse; one made in play has the defaults.
    m_movingInfo = MovingData::ToObject(extraParam).value_or(MovingData{});
    PreparePathSprites(m_movingInfo);
}

bool Moving::IsStraight() const
{
    // Opposite sides are 2 apart. Neighbouring sides differ by 1, or by 3 across the wrap between
    // 3 and 0, and those are corners.
    return std::abs(static_cast<int>(m_movingInfo.In) - static_cast<int>(m_movingInfo.Out)) == 2;
}

float Moving::BeltRotation() const
{
    const float in = static_cast<float>(m_movingInfo.In);
    // One corner picture serves both ways of turning. With In at 1 and Out at 0, the side after
    // Out is In, so the belt turns by -90 unflipped. With In at 1 and Out at 2 it turns by 90, and
    // IsBeltFlipped mirrors it.
    return IsStraight() || NextDir(m_movingInfo.Out) == m_movingInfo.In ? in * -90 : in * 90;
}

bool Moving::IsBeltFlipped() const
{
    // This has to stay the exact opposite of the condition in BeltRotation, since the sign of the
    // angle and the flip only fit together as a pair.
    return !IsStraight() && NextDir(m_movingInfo.Out) != m_movingInfo.In;
}

bool Moving::IsCoverShown() const
{
    // Only a straight cell at either end of a belt has a cover; corners go without, even at an
    // end.
    return IsStraight() && m_movingInfo.Type != MovingType::Mid;
}

void Moving::PreparePathSprites(const MovingData& data)
{
    // Stored first, because IsStraight, BeltRotation and the other helpers below read the member
    // and not the argument.
    m_movingInfo = data;
    Owner().SetLocalScale(1);
    m_frame = 0;
    m_frameTime = 0;
    const bool straight = IsStraight();
    if (m_beltRenderer) {
        PropertyFx::ShowArt(*m_beltRenderer, PropertyFx::Art(BeltFrame(straight, 0)));
        m_beltRenderer->SetFlipY(IsBeltFlipped());
    }
    if (m_belt)
        m_belt->SetLocalRotation(BeltRotation());
    if (m_arrow)
        PropertyFx::ShowArt(*m_arrow,
                            PropertyFx::Art(straight ? "cells/moving_arrow_straight" : "cells/moving_arrow_corner"));
    if (m_arrow)
        m_arrow->SetFlipY(IsBeltFlipped());
    if (m_cover) {
        m_cover->SetActive(IsCoverShown());
        // The same cover closes both ends, turned half round at the start. The angle adds to the
        // belt's own rotation.
        m_cover->SetLocalRotation(data.Type == MovingType::Start ? 180 : 0);
    }
}

void Moving::ActiveArrow(bool onoff)
{
    if (!m_arrow)
        return;
    Object& arrow = m_arrow->Owner();
    Engine::Tweens::Kill(arrow);
    arrow.SetActive(onoff);
    if (!onoff)
        return;
    // The arrow glows and dims while the belt runs.
    m_arrow->SetColor(Engine::Color::WHITE.WithAlpha(0.3f));
    // Four passes of 0.25 s fill one second, the time of a move, and the even number brings the
    // arrow back to its dim 0.3.
    Engine::Tween(*m_arrow).Fade(1, 0.25f).Loops(4, Engine::LoopType::Yoyo);
}

void Moving::OnFrame()
{
    if (!IsMoving() || !m_beltRenderer)
        return;
    m_frameTime += Engine::Time::DeltaTime();
    // At 12 frames a second a picture lasts about 0.083 s. A slower game frame still moves the
    // belt on by just one of its four pictures.
    if (m_frameTime < 1 / BELT_FRAME_RATE)
        return;
    m_frameTime = 0;
    m_frame = (m_frame + 1) % 4;
    PropertyFx::ShowArt(*m_beltRenderer, PropertyFx::Art(BeltFrame(IsStraight(), m_frame)));
}

void Moving::PrepareToMoving()
{
    m_liftedElement.Reset();
    // The slot is emptied here, and m_liftedElement is what lets the next cell find the piece. All
    // belts must pass through this before any of them moves, or a cell could lift a piece that had
    // only just been handed to it.
    if (m_slot && m_slot->GetElement()) {
        m_liftedElement = m_slot->GetElement();
        m_slot->SetElement(nullptr);
    }
    ActiveArrow(true);
}

// Whichever routine runs, it calls the callback at its end, even when there was nothing to carry.
// The count of moving belts relies on that.
void Moving::Move(std::function<void()> callback)
{
    switch (m_movingInfo.Type) {
    case MovingType::Start:
        StartRoutine(MoveFromStart(std::move(callback)));
        break;
    case MovingType::Mid:
        StartRoutine(MoveFromMid(std::move(callback)));
        break;
    case MovingType::End:
        StartRoutine(MoveFromEnd(std::move(callback)));
        break;
    }
}

void Moving::Stop()
{
    ActiveArrow(false);
    m_liftedElement.Reset();
}

Moving* Moving::Neighbour(MovingDir side) const
{
    return m_slot ? MovingOf(m_slot->Item(MovingDir2SlotDir(side))) : nullptr;
}

float Moving::Lift() const
{
    return m_movingInfo.Out == MovingDir::Left || m_movingInfo.Out == MovingDir::Top ? 0.06f : 0.11f;
}

void Moving::Receive(Element& piece, float lift)
{
    // The slot owns the piece from the start of the slide, and only the picture is still on its
    // way. Older tweens are ended so that they do not pull at the position too.
    m_slot->SetElement(&piece);
    const Engine::Vec3 centre = m_slot->Position();
    Engine::Tweens::Kill(piece.Owner());
    piece.Owner().SetLocalScale(1);
    Engine::Tween(piece.Owner()).Move(centre - Engine::Vec3(0, 0, lift), MOVING_DURATION).Ease(MOVING_EASE);
}

// The piece of the cell before this one slides in.
Engine::Routine Moving::MoveFromMid(std::function<void()> callback)
{
    const Moving* before = Neighbour(m_movingInfo.In);
    Element* piece = before ? before->LiftedElement() : nullptr;
    if (piece) {
        Receive(*piece, 0);
        // During the wait the piece may be destroyed or put into another cell, so it is looked up
        // again and set to the exact centre only if it still belongs here.
        const Engine::Handle<Element> moved(*piece);
        co_await Engine::Seconds(MOVING_DURATION);
        if (Element* arrived = moved.Get(); arrived && arrived->GetSlot() == m_slot)
            arrived->Owner().SetPosition(m_slot->Position());
        m_slot->SetIsMatchingCheck(true);
    }
    if (callback)
        callback();
}

// The piece of the cell before this one slides in while this cell's own piece leaves the belt and fades away.
Engine::Routine Moving::MoveFromEnd(std::function<void()> callback)
{
    const float lift = Lift();
    const Moving* before = Neighbour(m_movingInfo.In);
    Element* piece = before ? before->LiftedElement() : nullptr;
    Element* leaving = LiftedElement();
    if (leaving) {
        const Engine::Vec3 at = leaving->Owner().Position();
        leaving->Owner().SetPosition(at - Engine::Vec3(0, 0, lift));
        // The old piece is cut loose from the cell before Receive puts the new one in, so the two
        // never share it.
        leaving->SetSlot(nullptr);
        leaving->FadeOut(Outward(m_movingInfo.Out), 0.5f);
    }
    // With nothing arriving and nothing leaving there is no wait, and the callback runs at once.
    if (piece || leaving) {
        if (piece)
            Receive(*piece, lift);
        // When a piece only leaves, there is none to follow; the handle is then empty and the
        // block after the wait is skipped.
        const Engine::Handle<Element> moved(piece);
        // The wait covers both the arrival (1 s) and the fade beyond the end (0.5 s).
        co_await Engine::Seconds(MOVING_DURATION);
        if (Element* arrived = moved.Get(); arrived && arrived->GetSlot() == m_slot) {
            arrived->Owner().SetPosition(m_slot->Position());
            m_slot->SetIsMatchingCheck(true);
        }
    }
    if (callback)
        callback();
}

// What left the end of the belt comes back in at its start.
Engine::Routine Moving::MoveFromStart(std::function<void()> callback)
{
    // A start without an end in its group, or whose end carried nothing, makes no copy. The copy
    // is taken before the first wait, while the piece that fades at the end still exists.
    const Moving* end = MovingOf(m_endPoint);
    const Element* source = end ? end->LiftedElement() : nullptr;
    Element* copy = source ? m_slot->InstantiateElement(source->GetType(), source->Color()) : nullptr;
    if (copy) {
        // The copy carries what the piece carried: its layers, its count, what it ate.
        copy->Copy(*source);
        // Chosen by the side the piece comes in from, whereas Lift() goes by the side it leaves
        // through.
        const float lift = m_movingInfo.In == MovingDir::Left || m_movingInfo.In == MovingDir::Top ? 0.06f : 0.11f;
        const Engine::Vec3 centre = m_slot->Position();
        // The copy begins one cell outside the belt and fades in as it slides to the centre.
        copy->Owner().SetPosition(centre + Outward(m_movingInfo.In) - Engine::Vec3(0, 0, lift));
        m_slot->SetElement(copy);
        copy->FadeIn(0.6f, 0.3f);
        Engine::Tween(copy->Owner()).Move(centre - Engine::Vec3(0, 0, lift), MOVING_DURATION).Ease(MOVING_EASE);
        const Engine::Handle<Element> moved(*copy);
        co_await Engine::Seconds(MOVING_DURATION);
        if (Element* arrived = moved.Get(); arrived && arrived->GetSlot() == m_slot)
            arrived->Owner().SetPosition(centre);
        m_slot->SetIsMatchingCheck(true);
    }
    if (callback)
        callback();
}

void Moving::PrepareEndPoints()
{
    const std::vector<Moving*> belts = PropertiesOnBoard<Moving>(PropertyType::Moving);
    for (Moving* start : belts) {
        if (start->m_movingInfo.Type != MovingType::Start)
            continue;
        start->m_endPoint = nullptr;
        for (const Moving* end : belts) {
            // The first End of the same group wins. Without a match the pointer stays null from
            // the reset above.
            if (end->m_movingInfo.Type == MovingType::End && end->m_movingInfo.Group == start->m_movingInfo.Group) {
                start->m_endPoint = end->m_slot;
                break;
            }
        }
    }
}

bool Moving::DoMovingStart()
{
    const std::vector<Moving*> belts = PropertiesOnBoard<Moving>(PropertyType::Moving);
    if (belts.empty()) {
        s_movingCount = 0;
        return false;
    }
    PrepareEndPoints();
    // The full number is set before any routine starts, because a cell with nothing to carry may
    // report back during the loop below. With five belts, one of them idle, the count can be 4 by
    // the time the loop ends.
    s_movingCount = static_cast<int>(belts.size());
    for (Moving* belt : belts)
        belt->PrepareToMoving();
    for (Moving* belt : belts)
        belt->Move([] { --s_movingCount; });
    PlaySfx(&ContentsSetting::m_sfxPropertyMovingAction);
    return true;
}

void Moving::DoMovingStop()
{
    s_movingCount = 0;
    // The pieces already belong to their new slots, so dropping the lifted handles moves nothing.
    for (Moving* belt : PropertiesOnBoard<Moving>(PropertyType::Moving))
        belt->Stop();
}

} // namespace ZorvKel3::Slots
