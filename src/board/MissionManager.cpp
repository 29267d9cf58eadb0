#include "board/MissionManager.h"

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "content/EventMessenger.h"
#include "pieces/elements/TimeBomb.h"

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
    m_explodedTimeBombs.clear();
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
    if (IsTimeBombExploded()) {
        m_failReason = ZorvKel3::FailReason::TimeBombOver;
        return true;
    }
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

void MissionManager::Check(Engine::Object* /*origin*/, MissionType type)
{
    // No collect flight carries the count to the HUD yet, so the shown count drops at once.
    for (MissionInstance& mission : m_missions) {
        if (mission.Type() != type || mission.Count() <= 0)
            continue;
        mission.SetCount(mission.Count() - 1);
        mission.SetDisplayCount(mission.DisplayCount() - 1);
        return;
    }
}

void MissionManager::Check(Engine::Object* origin, ZorvKel3::Type elementType, ElementColor elementColor)
{
    const MissionType type = GetMissionType(elementType, elementColor);
    if (type != MissionType::None)
        Check(origin, type);
}

MissionType MissionManager::GetMissionType(ZorvKel3::Type elementType, ElementColor elementColor)
{
    using T = ZorvKel3::Type;
    switch (elementType) {
    case T::Normal: {
        const int color = static_cast<int>(elementColor);
        return color >= 1 && color <= 6 ? static_cast<MissionType>(color) : MissionType::None;
    }
    case T::Bomb:
        return MissionType::Bomb;
    case T::Rainbow:
        return MissionType::Rainbow;
    case T::Jumper:
        return MissionType::Jumper;
    case T::TimeBomb:
        return MissionType::TimeBomb;
    case T::Prop:
        return MissionType::Prop;
    case T::Obstacle:
        return MissionType::Obstacle;
    case T::Layered:
        return MissionType::Layered;
    default:
        if (elementType >= T::Collection01 && elementType <= T::Collection06)
            return static_cast<MissionType>(static_cast<int>(MissionType::Collection01) +
                                            static_cast<int>(elementType) - static_cast<int>(T::Collection01));
        return MissionType::None;
    }
}

void MissionManager::RegisterTimeBomb(Elements::Element* timeBomb)
{
    if (timeBomb)
        m_explodedTimeBombs.emplace_back(timeBomb);
}

void MissionManager::DoTimebombExplosion()
{
    PlaySfx(&ContentsSetting::m_sfxElementTimbombTimeout);
    for (const Engine::Handle<Elements::Element>& handle : m_explodedTimeBombs) {
        // A pooled bomb may have become another piece since; only one that still counts zero goes off.
        auto* bomb = dynamic_cast<Elements::TimeBomb*>(handle.Get());
        if (bomb && bomb->GetType() == ZorvKel3::Type::TimeBomb && bomb->Time() <= 0)
            bomb->StartRoutine(bomb->DoExplosion());
    }
    m_explodedTimeBombs.clear();
}

int MissionManager::GetRamainedCount(MissionType type) const
{
    for (const MissionInstance& mission : m_missions) {
        if (mission.Type() == type)
            return mission.Count();
    }
    return 0;
}

} // namespace ZorvKel3
