#include "board/MissionManager.h"

#include "board/Playboard.h"
#include "content/EventMessenger.h"

#include <algorithm>

namespace ZorvKel3 {

void MissionManager::OnFirstFrame()
{
    m_playboard = Owner().GetComponent<Playboard>();
}

Playboard* MissionManager::Board() const
{
    if (Playboard* board = m_playboard.Get())
        return board;
    return Playboard::Instance();
}

void MissionManager::Initialize(const ZorvKel3::LevelData& levelData, LevelData::Mode levelMode)
{
    m_levelData = levelData;
    m_levelMode = levelMode;
    m_failReason = ZorvKel3::FailReason::None;
    m_flying = 0;
    m_missions.clear();
    for (const Mission& mission : levelData.Missions()) {
        if (static_cast<int>(m_missions.size()) == MAX_MISSION)
            break;
        m_missions.emplace_back(mission);
    }
    EventMessenger::Broadcast(Message::PrepareMission);
}

bool MissionManager::IsCompleted() const
{
    return std::ranges::all_of(m_missions, [](const MissionInstance& mission) { return mission.DisplayCount() <= 0; });
}

bool MissionManager::IsLimitReached()
{
    const Playboard* board = Board();
    if (board && board->Moves() > 0)
        return false;
    m_failReason = ZorvKel3::FailReason::Limit_Move;
    return true;
}

void MissionManager::UPDATE_MOVES()
{
    Playboard* board = Board();
    if (!board || board->Moves() <= 0)
        return;
    if (m_levelMode == LevelData::Mode::Arcade)
        board->SetMoves(std::max(0, board->Moves() - ARCADE_MOVE_COST));
    else
        board->SetMoves(board->Moves() - 1);
    EventMessenger::Broadcast(Message::UpdateMoves);
}

} // namespace ZorvKel3
