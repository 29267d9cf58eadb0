/*
 * Shows the way pieces fall as an arrow that slides across a cell and passes on to the cells it
 * feeds. Play picks the direction and starts AnimationRoutine, which early in its run calls Play
 * on the next cells, so a ripple travels along the flow. Disable replaces the animation with a
 * fade from the current alpha.
 */
#include "pieces/slots/IndicationSign.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "pieces/slots/Slot.h"

#include <algorithm>

namespace ZorvKel3::Slots {

void IndicationSign::ClearData(std::span<Slot* const> slots)
{
    ClearData();
    // A level that asks for other ways lets the arrows show from its first idle moment.
    UseDefaultGravity = std::ranges::none_of(slots, [](const Slot* slot) {
        // The count is tested before front(), which is undefined on an empty list. One fed cell
        // whose first way is not Up is enough to make the result false.
        return slot && !slot->IsEmptyProperty() && slot->DirectionCount() > 0 &&
               slot->PrevSlotDirections().front() != Direction::Up;
    });
}

void IndicationSign::SetArt(Engine::SpriteRenderer& target, const Engine::Sprite* arrow)
{
    m_target = &target;
    // The directions share one sprite; AnimationRoutine turns it to suit.
    m_dropDirections.fill(arrow);
    SetAlpha(0);
}

// The end point lies opposite the feeding side: a cell fed from above moves its arrow down to
// -0.52.
Engine::Vec3 IndicationSign::GetDropPosition(Direction dir)
{
    switch (dir) {
    case Direction::Up:
        return {0, -0.52f, 0};
    case Direction::Dn:
        return {0, 0.52f, 0};
    case Direction::Lt:
        return {0.52f, 0, 0};
    case Direction::Rt:
        return {-0.52f, 0, 0};
    default:
        return {0, 0, 0};
    }
}

void IndicationSign::Play()
{
    if (!m_Board || !m_target)
        return;
    StopAllRoutines();
    const Direction direction = m_Board->PrevSlotDirection();
    if (direction != Direction::Up)
        UseDefaultGravity = false;
    const int index = static_cast<int>(direction);
    if (index >= 0 && index < static_cast<int>(m_dropDirections.size()))
        m_target->SetSprite(m_dropDirections[static_cast<size_t>(index)]);
    StartRoutine("arrow", AnimationRoutine(direction));
}

void IndicationSign::Disable()
{
    StopAllRoutines();
    if (m_target && m_Board && !m_Board->IsBlocked())
        StartRoutine("arrow", FadeRoutine(Alpha()));
}

Engine::Routine IndicationSign::AnimationRoutine(Direction direction)
{
    Engine::Object& arrow = m_target->Owner();
    // The one drawing points down, the way of a cell fed from above; the others turn it.
    const float turns[] = {0, 180, 90, -90};
    const int index = static_cast<int>(direction);
    arrow.SetLocalRotation(index >= 0 && index < 4 ? turns[index] : 0);
    const Engine::Vec3 end = GetDropPosition(direction);
    arrow.SetLocalPosition(offset);
    bool rippled = false;
    for (float time = 0; time < DURATION; time += Engine::Time::DeltaTime()) {
        const float at = time / DURATION;
        // While the cell is blocked the arrow keeps its last look, yet time runs on and the ripple
        // is still passed along.
        if (!m_Board->IsBlocked()) {
            SetAlpha(alphaCurve.Evaluate(at));
            arrow.SetLocalPosition(end * std::clamp(positionCurve.Evaluate(at), 0.0f, 1.0f) + offset);
        }
        // The flag limits this to one pass per run, on the first frame beyond 15 percent of
        // DURATION.
        if (!rippled && at > 0.15f) {
            rippled = true;
            for (Slot* fed : m_Board->GravityReference()) {
                // A cell fed from two sides plays once a ripple.
                if (IndicationSign* next = fed->Indicator(); next && !next->IsPlaying())
                    next->Play();
            }
        }
        co_await Engine::NextFrame();
    }
    SetAlpha(0);
}

Engine::Routine IndicationSign::FadeRoutine(float from)
{
    constexpr float FADE = 0.3f;
    for (float time = 0; time < FADE; time += Engine::Time::DeltaTime()) {
        SetAlpha(from * (1 - time / FADE));
        co_await Engine::NextFrame();
    }
    // The loop ends just short of zero, so this last call clears the rest and also switches the
    // renderer off.
    SetAlpha(0);
}

void IndicationSign::SetAlpha(float alpha)
{
    if (!m_target)
        return;
    Engine::Color color = m_target->Color();
    color.a = alpha;
    m_target->SetColor(color);
    m_target->SetEnabled(alpha > 0);
}

float IndicationSign::Alpha() const
{
    return m_target ? m_target->Color().a : 0;
}

} // namespace ZorvKel3::Slots
