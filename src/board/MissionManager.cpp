#include "board/MissionManager.h"

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "engine/platform/Random.h"
#include "pieces/slots/Intruder.h"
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
    m_collections.clear();
    for (const Mission& mission : levelData.Missions()) {
        if (mission.Type() >= MissionType::Collection01 && mission.Type() <= MissionType::Collection06)
            m_collections.push_back(mission);
    }
    for (const ZorvKel3::Type piece : levelData.Elements()) {
        if (piece < ZorvKel3::Type::Collection01 || piece > ZorvKel3::Type::Collection06)
            continue;
        const auto owed = static_cast<MissionType>(static_cast<int>(piece) + 15);
        for (Mission& collection : m_collections) {
            if (collection.Type() == owed) {
                collection.SetCount(collection.Count() - 1);
                break;
            }
        }
    }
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

void MissionManager::IncCount(MissionType type, int count)
{
    for (MissionInstance& mission : m_missions) {
        if (mission.Type() != type)
            continue;
        mission.SetCount(mission.Count() + count);
        mission.SetDisplayCount(mission.Count());
        return;
    }
}

int MissionManager::SpawnCollectionElement(Slots::Slot* /*slot*/)
{
    std::vector<Mission*> owed;
    for (Mission& collection : m_collections) {
        if (collection.Count() > 0)
            owed.push_back(&collection);
    }
    if (owed.empty())
        return -1;
    Mission& chosen = *owed[static_cast<size_t>(Engine::Random::Game().Range(0, static_cast<int>(owed.size())))];
    chosen.SetCount(chosen.Count() - 1);
    return static_cast<int>(chosen.Type()) - 15;
}

int MissionManager::GetRamainedCount(MissionType type) const
{
    for (const MissionInstance& mission : m_missions) {
        if (mission.Type() == type)
            return mission.Count();
    }
    return 0;
}

ZorvKel3::Type MissionManager::GetValidElementType(MissionType mission)
{
    using T = ZorvKel3::Type;
    using M = MissionType;
    const int value = static_cast<int>(mission);
    if (value >= 1 && value <= 6)
        return T::Normal;
    if (value >= static_cast<int>(M::Collection01) && value <= static_cast<int>(M::Collection06))
        return static_cast<T>(static_cast<int>(T::Collection01) + value - static_cast<int>(M::Collection01));
    switch (mission) {
    case M::Prop:
        return T::Prop;
    case M::Obstacle:
        return T::Obstacle;
    case M::Bomb:
        return T::Bomb;
    case M::Rainbow:
        return T::Rainbow;
    case M::TimeBomb:
        return T::TimeBomb;
    case M::Jumper:
        return T::Jumper;
    case M::Layered:
        return T::Layered;
    default:
        return T::None;
    }
}

PropertyType MissionManager::MISSION2PROPERTYTYPE(MissionType mission)
{
    using M = MissionType;
    switch (mission) {
    case M::Tower:
        return PropertyType::Tower;
    case M::Cage:
        return PropertyType::Cage;
    case M::Ice:
        return PropertyType::Ice;
    case M::Cracker:
        return PropertyType::Cracker;
    case M::Locked:
        return PropertyType::Locked;
    case M::Ruins:
        return PropertyType::Ruins;
    case M::Wafer:
        return PropertyType::Wafer_floor;
    case M::Breeding:
        return PropertyType::Breeding;
    case M::Fill:
        return PropertyType::Fill;
    case M::Explosion:
        return PropertyType::Explosion1;
    case M::Covered:
        return PropertyType::Covered;
    default:
        return PropertyType::Unknown;
    }
}

namespace {

bool IsOpen(const MissionInstance& mission)
{
    return mission.Count() > 0 || mission.Max() == 0;
}

} // namespace

std::vector<PropertyType> MissionManager::GetPropertyTypes() const
{
    std::vector<PropertyType> types;
    for (const MissionInstance& mission : m_missions) {
        if (const PropertyType type = MISSION2PROPERTYTYPE(mission.Type());
            IsOpen(mission) && type != PropertyType::Unknown)
            types.push_back(type);
    }
    return types;
}

std::vector<ZorvKel3::Type> MissionManager::GetElementTypes() const
{
    std::vector<ZorvKel3::Type> types;
    for (const MissionInstance& mission : m_missions) {
        if (const ZorvKel3::Type type = GetValidElementType(mission.Type());
            IsOpen(mission) && type != ZorvKel3::Type::None)
            types.push_back(type);
    }
    return types;
}

std::vector<ElementColor> MissionManager::GetElementColors() const
{
    std::vector<ElementColor> colors;
    for (const MissionInstance& mission : m_missions) {
        const int value = static_cast<int>(mission.Type());
        if (IsOpen(mission) && value >= 1 && value <= 6)
            colors.push_back(static_cast<ElementColor>(value));
    }
    return colors;
}

} // namespace ZorvKel3
