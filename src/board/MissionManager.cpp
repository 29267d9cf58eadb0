#include "board/MissionManager.h"

#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "pieces/slots/Intruder.h"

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
    if (const Slots::Intruder* intruder = Intruder())
        return intruder->CurHp() <= 0;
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

Slots::Intruder* MissionManager::Intruder() const
{
    const Playboard* board = Board();
    return board ? board->Intruder() : nullptr;
}

void MissionManager::Check(Engine::Object* origin, MissionType type)
{
    // On an intruder level every counted piece of a mission's kind flies at the intruder while it has hit points.
    if (Slots::Intruder* intruder = Intruder(); intruder && intruder->CurHp() > 0) {
        const ContentsSetting* contents = ContentsSetting::Instance();
        const Engine::Handle<MissionManager> self(*this);
        for (const MissionInstance& mission : m_missions) {
            if (mission.Type() != type || intruder->CurHp() <= 0)
                continue;
            ++m_flying;
            intruder->TakeHit(origin, contents ? contents->GetMissionSprite(type) : nullptr, [self] {
                if (MissionManager* missions = self.Get(); missions && missions->m_flying > 0)
                    --missions->m_flying;
            });
        }
        return;
    }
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

int MissionManager::GetRamainedCount(MissionType type) const
{
    for (const MissionInstance& mission : m_missions) {
        if (mission.Type() == type)
            return mission.Count();
    }
    return 0;
}

} // namespace ZorvKel3
