// The level's end: the clear with its bonus time, the continue offer and the failure.

#include "board/BoardScreens.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "content/EventMessenger.h"

namespace ZorvKel3 {

using Engine::Seconds;

Engine::Routine Playboard::LevelClearRoutine()
{
    if (m_screens)
        m_screens->OpenLevelClear();
    co_await Seconds(0.5f);
    SetState(PlayState::BonusTime);
}

Engine::Routine Playboard::BonusTimeRoutine()
{
    m_isBonusTime = m_moves > 0;
    while (m_moves > 0) {
        --m_moves;
        m_gameScore += m_bonusTimeScore;
        EventMessenger::Broadcast(Message::UpdateMoves);
        co_await Seconds(BONUS_BURST_INTERVAL);
    }
    SetState(PlayState::BurstBombs);
}

Engine::Routine Playboard::BurstBombsRoutine()
{
    SetState(PlayState::MissionClear);
    co_return;
}

Engine::Routine Playboard::ContinueRoutine()
{
    MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr;
    if (missions && missions->FailReason() == FailReason::ShufflingOver) {
        // A board that no reshuffle can make playable is given up; a continue would not help.
        co_await Seconds(0.5f);
        SetState(PlayState::LevelFailed);
        co_return;
    }
    ++m_countine;
    m_continueAnswer = ContinueAnswer::Pending;
    if (m_screens) {
        // The offer may answer after this board has gone.
        Engine::Handle<Playboard> self(*this);
        m_screens->OpenContinue(ContinueType::Moves, [self](bool accept) {
            if (Playboard* board = self.Get())
                board->m_continueAnswer = accept ? ContinueAnswer::Accepted : ContinueAnswer::Declined;
        });
    } else {
        m_continueAnswer = ContinueAnswer::Declined;
    }
    co_await Engine::Until([this] { return m_continueAnswer != ContinueAnswer::Pending; });
    if (m_continueAnswer == ContinueAnswer::Declined) {
        SetState(PlayState::LevelFailed);
        co_return;
    }
    // A continue onto a board without a move would sell a dead board.
    SetState(IsMatchable() ? PlayState::Ready : PlayState::Shuffling);
}

Engine::Routine Playboard::LevelFailedRoutine()
{
    co_await Seconds(0.5f);
    EventMessenger::Broadcast(Message::LevelFailed);
}

} // namespace ZorvKel3
