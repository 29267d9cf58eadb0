// Touches on the board: the swap gesture, the swap with its swap-back when nothing matches, and the combination of
// two specials swapped together.

#include "board/BoardSound.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"

namespace ZorvKel3 {

using Engine::EndOfFrame;
using Engine::Seconds;
using Engine::Tween;
using Slots::Slot;

// A piece can be touched only while the board is in its switching state, no swap is running, and a
// tutorial step has either named no piece or named this one. A swap begins with a touch down that
// stores the first piece. A drag onto a direct neighbour then supplies the second and starts the
// coroutine that owns the rest of the exchange.
bool Playboard::IsElementTouchable(const Elements::Element* element) const
{
    return m_isSwitchable && !m_isSwitching && (!m_designatedElement || element == m_designatedElement);
}

void Playboard::OnElementTouchDown(Elements::Element* element)
{
    // Paused here for as long as the finger is down; OnElementTouchUp resumes them before its own
    // early returns.
    PauseSwitchingIndicators();
    if (m_touchState == ZorvKel3::TouchState::ItemUse) {
        SelectItemTarget(element->GetSlot());
        return;
    }
    if (m_touchState == ZorvKel3::TouchState::Switching && IsElementTouchable(element)) {
        m_isStartSwitching = true;
        m_swap1stElement = element;
    }
}

void Playboard::OnElementTouchDrag(Elements::Element* element)
{
    if (!m_isSwitchable || m_isSwitching || m_touchState != ZorvKel3::TouchState::Switching || !m_isStartSwitching ||
        !m_swap1stElement)
        return;
    // A diagonal, distant or identical cell gives _UNKNOWN and leaves the gesture armed, so a
    // finger that slides on to a direct neighbour can still start the swap.
    const Direction direction = GetDirection(m_swap1stElement->GetSlot(), element->GetSlot());
    if (direction == Direction::_UNKNOWN)
        return;
    m_swap2ndElement = element;
    // Disarmed before the swap starts, so one touch down gives at most one swap, however many drag
    // events follow.
    m_isStartSwitching = false;
    Switching(m_swap1stElement, element);
}

void Playboard::OnElementTouchUp(Elements::Element* element)
{
    ResumeSwitchingIndicators();
    // In the Slimer state the release picks the target. Lifting the finger off the pieces passes a
    // null slot.
    if (m_curPlayState == PlayState::Slimer) {
        ThrowSlimer(element ? element->GetSlot() : nullptr);
        return;
    }
    if (m_touchState != ZorvKel3::TouchState::Switching || !m_isSwitchable || m_isSwitching)
        return;
    if (IsActivatableSlimer(element))
        SetState(PlayState::Slimer);
    m_isStartSwitching = false;
}

// Only the four direct neighbours have a direction, and rows count downwards: from column 3, row 4
// to column 3, row 3 gives dy = -1, which is Up. A null slot, the same cell or a longer step gives
// _UNKNOWN.
Direction Playboard::GetDirection(const Slot* src, const Slot* dst)
{
    if (!src || !dst)
        return Direction::_UNKNOWN;
    const int dx = dst->Col() - src->Col();
    const int dy = dst->Row() - src->Row();
    if (dx == 0 && dy == -1)
        return Direction::Up;
    if (dx == 0 && dy == 1)
        return Direction::Dn;
    if (dx == -1 && dy == 0)
        return Direction::Lt;
    if (dx == 1 && dy == 0)
        return Direction::Rt;
    return Direction::_UNKNOWN;
}

bool Playboard::IsSwichable(const Elements::Element* first, const Elements::Element* second) const
{
    const Direction direction = GetDirection(first->GetSlot(), second->GetSlot());
    // Both cells are asked with the direction of the move as seen from the first. A wall reported
    // by either one blocks the swap.
    return !Slots::PartitionWalls::Of(first->GetSlot()).IsBlocked(direction) &&
           !Slots::PartitionWalls::Of(second->GetSlot()).IsReserveBlocked(direction);
}

void Playboard::Switching(Elements::Element* first, Elements::Element* second)
{
    // A cell that refuses switching ends the gesture without a reaction, while a wall between two
    // willing cells gives the bump in BLockigImpl.
    if (m_isSwitching || !first->GetSlot()->IsSwitchable() || !second->GetSlot()->IsSwitchable())
        return;
    if (IsSwichable(first, second))
        StartRoutine(SwitchingImpl(first, second));
    else
        StartRoutine(BLockigImpl(first, second));
}

Engine::Routine Playboard::SwitchingImpl(Elements::Element* first, Elements::Element* second)
{
    // Stays set across each co_await below. It holds off further swaps and stops the idle timers
    // in OnUpdateSwitching until the coroutine ends.
    m_isSwitching = true;
    InactivateSwitchingIndicators();
    PlaySfx(&ContentsSetting::m_sfxBoardSwapBegin);
    Slot* firstSlot = first->GetSlot();
    Slot* secondSlot = second->GetSlot();
    // Read before anything moves, because the tweens and the swap-back need the cells' places and
    // not wherever the pieces are by then.
    const Engine::Vec3 firstPosition = firstSlot->Position();
    const Engine::Vec3 secondPosition = secondSlot->Position();

    const bool firstTakes = first->IsCombinable(second->GetType());
    const bool secondTakes = second->IsCombinable(first->GetType());
    bool spendMove = false;
    if (firstTakes || secondTakes) {
        // The one that takes the other lies behind it, so the piece that arrives is seen on top.
        const Engine::Vec3 at = second->Owner().Position();
        second->Owner().SetPosition(Engine::Vec3(at.x, at.y, at.z + (firstTakes ? 0.1f : -0.1f)));
        // Only the dragged piece travels in a combination. The slots do not exchange their
        // elements as they do in an ordinary swap.
        Tween(first->Owner()).Move(secondPosition, SWITCHING_SPEED).Ease(Engine::Ease::OutQuad);
        co_await Seconds(SWITCHING_SPEED);
        co_await EndOfFrame();
        // A slimer that a rainbow takes stays in its cell, to eat what the sweep leaves.
        if (first->GetType() == Type::Slimer)
            first->Owner().SetPosition(firstPosition);
        IncCombo(false);
        first->EnableBurstFx = false;
        first->EnableBurstArround = false;
        // If each could take the other, the first piece wins. The slot that combines is the
        // taker's own, and it is given the other piece's type.
        if (firstTakes)
            firstSlot->Combine(second->GetType());
        else
            secondSlot->Combine(first->GetType());
        spendMove = true;
    } else {
        // The slots exchange their elements before the search, so matches are counted on the board
        // as it would be after the swap. The pieces themselves travel afterwards, and the outcome
        // is already known when they arrive.
        firstSlot->SetElement(second);
        secondSlot->SetElement(first);
        const size_t firstMatches = firstSlot->FindMatchesAround(2).size();
        const size_t secondMatches = secondSlot->FindMatchesAround(2).size();
        Tween(first->Owner()).Move(secondPosition, SWITCHING_SPEED).Ease(Engine::Ease::OutQuad);
        Tween(second->Owner()).Move(firstPosition, SWITCHING_SPEED).Ease(Engine::Ease::OutQuad);
        co_await Seconds(SWITCHING_SPEED);
        co_await EndOfFrame();
        // One side is enough: with 0 matches around the first cell and 3 around the second, the
        // swap stands and both cells are marked for checking.
        if (firstMatches > 0 || secondMatches > 0) {
            firstSlot->SetIsMatchingCheck(true);
            secondSlot->SetIsMatchingCheck(true);
            spendMove = true;
        } else {
            co_await Seconds(0.1f);
            Tween(first->Owner()).PunchRotation(20, 0.2f, 15, 1);
            Tween(second->Owner()).PunchRotation(-20, 0.2f, 15, 1);
            co_await Seconds(0.1f);
            PlaySfx(&ContentsSetting::m_sfxBoardSwapFailed);
            co_await Seconds(0.1f);
            // Puts the slots back as they were before the pieces slide home. spendMove is still
            // false, so a failed swap costs no move and the turn stays where it is.
            firstSlot->SetElement(first);
            secondSlot->SetElement(second);
            Tween(first->Owner()).Move(firstPosition, SWITCHING_SPEED).Ease(Engine::Ease::OutQuad);
            Tween(second->Owner()).Move(secondPosition, SWITCHING_SPEED).Ease(Engine::Ease::OutQuad);
            co_await Seconds(SWITCHING_SPEED);
            co_await EndOfFrame();
        }
    }
    if (spendMove) {
        if (MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr)
            missions->UPDATE_MOVES();
        SpawnManager::UPDATE();
        SetMatchingState(PlayState::BurstButterfly);
        // Keeps m_isSwitching set to the end of the frame in which the state change was asked for,
        // so no new swap slips in behind it.
        co_await EndOfFrame();
    }
    m_isSwitching = false;
    ResetHintTime();
}

// The bump against a wall: the first piece leans towards the second and returns. No slot changes
// its element and no move is spent.
Engine::Routine Playboard::BLockigImpl(Elements::Element* first, Elements::Element* second)
{
    m_isSwitching = true;
    InactivateSwitchingIndicators();
    const Engine::Vec3 home = first->GetSlot()->Position();
    const Engine::Vec3 toward = second->Owner().Position() - home;
    const float length = glm::length(toward);
    // Scales the offset to 0.2 units whatever the distance: for a neighbour 1.5 units to the
    // right, 1.5 * (0.2 / 1.5) = 0.2. Two pieces at the same place would divide by zero, so the
    // piece then stays at home.
    const Engine::Vec3 bump = length > 0 ? home + toward * (0.2f / length) : home;
    Tween(first->Owner()).Move(bump, BLOCKING_SPEED).Ease(Engine::Ease::OutBack);
    co_await Seconds(BLOCKING_SPEED);
    PlaySfx(&ContentsSetting::m_sfxBoardSwapFailed);
    Tween(first->Owner()).Move(home, BLOCKING_SPEED).Ease(Engine::Ease::OutBack);
    co_await Seconds(BLOCKING_SPEED);
    co_await EndOfFrame();
    m_isSwitching = false;
    ResetHintTime();
}

} // namespace ZorvKel3
