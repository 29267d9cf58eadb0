// The slimer throw: a tap on a full slimer picks it up, the next release picks the cell it lands on, and there it
// bursts like a bomb and a new slimer takes its place.

#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "pieces/elements/Slimer.h"
#include "pieces/slots/Slot.h"

namespace ZorvKel3 {

using Elements::Slimer;
using Engine::Seconds;
using Slots::Slot;

Slimer* Playboard::ActiveSlimer() const
{
    Slimer* slimer = m_activeSlimer.Get();
    // A pooled piece may have become another kind since it was tapped.
    return slimer && slimer->GetType() == Type::Slimer ? slimer : nullptr;
}

bool Playboard::IsActivatableSlimer(Elements::Element* element)
{
    auto* slimer = element && element->GetType() == Type::Slimer ? dynamic_cast<Slimer*>(element) : nullptr;
    if (!slimer)
        return false;
    m_activeSlimer = slimer;
    return slimer->IsFull();
}

void Playboard::ThrowSlimer(Slot* targetSlot)
{
    // A release while the slimer is in the air lands nowhere.
    if (m_slimerThrow.IsRunning())
        return;
    Slimer* slimer = ActiveSlimer();
    if (!slimer || !targetSlot || targetSlot == slimer->GetSlot()) {
        SetState(PlayState::Switching);
        return;
    }
    m_slimerThrow = StartRoutine(ThrowSlimerImpl(targetSlot, slimer));
}

void Playboard::OnEnterSlimer()
{
    if (Slimer* slimer = ActiveSlimer())
        slimer->SetFocused(true);
}

void Playboard::OnLeaveSlimer()
{
    if (Slimer* slimer = ActiveSlimer())
        slimer->SetFocused(false);
    m_activeSlimer = nullptr;
}

Engine::Routine Playboard::ThrowSlimerImpl(Slot* targetSlot, Slimer* slimer)
{
    m_touchState = ZorvKel3::TouchState::ThrowSlimer;
    Slot* home = slimer->GetSlot();
    const float flight = slimer->Throw(targetSlot);
    co_await Seconds(flight);

    targetSlot->Burst(true, 0);
    ActivateBomb(targetSlot, nullptr);
    if (home && home->GetElement() && home->GetElement()->GetType() == Type::Slimer)
        home->DestroyElement();
    co_await Seconds(0.5f);

    // The new slimer wells up where the old one burst.
    if (Elements::Element* fresh = targetSlot->SpawnElement(Type::Slimer, SpawnManager::GetRandomColor(), false)) {
        fresh->Owner().SetLocalScale(0);
        Engine::Tween(fresh->Owner()).Scale(1, 0.3f).Ease(Engine::Ease::OutBack);
    }
    m_touchState = ZorvKel3::TouchState::Switching;
    SetState(PlayState::ApplyChange);
}

} // namespace ZorvKel3
