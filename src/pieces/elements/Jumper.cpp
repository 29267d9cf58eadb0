/*
 * Moves jumpers one cell up their path per call by trading the contents of two cells at once and
 * letting tweens catch up with the new layout. The board-wide DoJump decides for each jumper
 * whether it hops, waits or turns plain, and hands a hop to JumpTo, which also starts the squash
 * on the jumper's body. The shared count s_effetedJumper goes up before each hop and down in that
 * hop's callback, so IsJumping stays true until the last one lands or is cut short.
 */
#include "pieces/elements/Jumper.h"

#include "board/BoardSound.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "pieces/slots/Slot.h"

#include <vector>

namespace ZorvKel3::Elements {

using Engine::Tween;
using Slots::Slot;

namespace {

MissionManager* Missions()
{
    return MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr;
}

std::vector<Slot*> JumperSlots(const Playboard& board)
{
    std::vector<Slot*> found;
    for (Slot* slot : board.SlotList()) {
        if (const Element* piece = slot->GetElement(); piece && piece->GetType() == ZorvKel3::Type::Jumper)
            found.push_back(slot);
    }
    return found;
}

} // namespace

bool Jumper::DoJump(Playboard& board)
{
    // Hops of an earlier call must have ended by now, since their callbacks would still lower this
    // fresh count.
    s_effetedJumper = 0;
    // The cells are listed before anything moves, so a jumper that lands in a cell later in the
    // walk is not moved twice.
    const std::vector<Slot*> jumpers = JumperSlots(board);
    if (board.LevelData().HasMission(MissionType::Jumper)) {
        const MissionManager* missions = Missions();
        // Without a mission manager the mission cannot be judged complete, and the jumpers go on
        // hopping.
        if (missions && missions->GetRamainedCount(MissionType::Jumper) <= 0 && !jumpers.empty()) {
            Clear(board);
            return false;
        }
    }
    if (jumpers.empty())
        return false;
    for (Slot* slot : jumpers) {
        const Element* jumper = slot->GetElement();
        if (!jumper || jumper->GetType() != ZorvKel3::Type::Jumper || !slot->IsMovable())
            continue;
        Slot* upstream = slot->VerifiedPrevSlot();
        // A warp's exit ends the path just as a missing upstream cell does, so a jumper is not
        // sent back through a warp.
        if (!upstream || slot->IsExistProperty(PropertyType::WarpExit)) {
            // At the top of its path a jumper becomes a plain piece, unless a belt carries it on.
            if (!slot->IsExistProperty(PropertyType::Moving)) {
                slot->ChangeElement(ZorvKel3::Type::Normal, false);
                PlaySfx(&ContentsSetting::m_sfxElementJumperDisappear);
            }
            continue;
        }
        const Element* other = upstream->GetElement();
        // Two jumpers never trade places, so the order of the walk matters. With one right below
        // another, the lower one is held back if its cell comes first, but passes this test if the
        // upper one has already hopped and left a plain piece there.
        if (!other || !upstream->IsMovable() || other->GetType() == ZorvKel3::Type::Jumper)
            continue;
        ++s_effetedJumper;
        JumpTo(slot, upstream, [] { --s_effetedJumper; });
    }
    // True means that jumpers were found, even if each was blocked or turned plain; IsJumping
    // tells whether a hop is under way.
    return true;
}

void Jumper::Clear(Playboard& board)
{
    // However many jumpers turn plain, the sound plays once.
    bool any = false;
    for (Slot* slot : JumperSlots(board)) {
        slot->ChangeElement(ZorvKel3::Type::Normal, false);
        any = true;
    }
    if (any)
        PlaySfx(&ContentsSetting::m_sfxElementJumperDisappear);
}

void Jumper::JumpTo(Slot* srcSlot, Slot* dstSlot, std::function<void()> completeCallback)
{
    PlaySfx(&ContentsSetting::m_sfxElementJumperJump);
    // Both pieces are read before either cell is written, and both cells must hold one, since each
    // is used below without a check.
    Element* jumper = srcSlot->GetElement();
    Element* other = dstSlot->GetElement();
    srcSlot->SetElement(other);
    dstSlot->SetElement(jumper);
    if (auto* hopper = dynamic_cast<Jumper*>(jumper))
        hopper->DoJump();
    const Engine::Vec3 near = jumper->Owner().Position();
    // The lower z sets the jumper in front of the piece it crosses; its move below ends at the
    // cell's own position.
    jumper->Owner().SetPosition(Engine::Vec3(near.x, near.y, near.z - 0.3f));

    // The callback may run after a cell is gone, so it holds handles and checks each before use.
    Engine::Handle<Slot> source(*srcSlot);
    Engine::Handle<Slot> destination(*dstSlot);
    Tween(other->Owner()).Move(srcSlot->Position(), 0.5f).Ease(Engine::Ease::OutQuart);
    // The callback runs even when the jumper went back to its pool mid-air, so the turn never waits for ever.
    Tween(jumper->Owner())
        .Move(dstSlot->Position(), 0.5f)
        .Ease(Engine::Ease::InOutBack)
        .OnKill([source, destination, callback = std::move(completeCallback)] {
            if (Slot* slot = source.Get())
                slot->SetIsMatchingCheck(true);
            if (Slot* slot = destination.Get())
                slot->SetIsMatchingCheck(true);
            if (callback)
                callback();
        });
}

void Jumper::DoJump()
{
    // Only the body is scaled, while JumpTo moves the owner, so the two tweens do not fight. The
    // steps of 0.1, 0.15 and 0.25 seconds add up to the 0.5 of the move.
    Engine::Object& body = Body();
    Tween tween(body);
    tween.Sequence()
        .Append(tween.Scale(Engine::Vec3(1.2f, 0.75f, 1), 0.1f).Ease(Engine::Ease::OutQuad))
        .Append(tween.Scale(Engine::Vec3(0.85f, 1.2f, 1), 0.15f).Ease(Engine::Ease::OutQuad))
        .Append(tween.Scale(Engine::Vec3(1), 0.25f).Ease(Engine::Ease::OutBack));
}

void Jumper::OnFrame()
{
    Colorable::OnFrame();
    // Colours count from 1 and the sprites from 0, so colour 1 uses index 0; a value outside the
    // range gets no blink.
    const int index = static_cast<int>(Color()) - 1;
    if (index >= 0 && index < static_cast<int>(COLORS))
        m_blinker.Update(Engine::Time::DeltaTime(), Renderer(), m_sprites[static_cast<size_t>(index)],
                         m_blinkSprites[static_cast<size_t>(index)]);
}

bool Jumper::Burst(int combo)
{
    PlaySfx(&ContentsSetting::m_sfxJumperBurst);
    PlayGhost(0.3f);
    return Colorable::Burst(combo);
}

bool Jumper::UpdateMission()
{
    // The base answers true once per life, which keeps a jumper from being counted twice.
    if (!Element::UpdateMission())
        return false;
    if (MissionManager* missions = Missions())
        missions->Check(&Owner(), GetType(), Color());
    return true;
}

} // namespace ZorvKel3::Elements
