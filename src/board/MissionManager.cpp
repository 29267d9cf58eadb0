/*
 * Keeps two numbers per mission: Count drops as soon as Check accepts a burst piece, DisplayCount
 * when the sprite sent for it lands. Check starts Flight as a routine, and the callback that
 * Flight runs on landing lowers m_flying and raises OnMissionUpdate, so what is shown trails the
 * real count while IsBusy holds. On an intruder level the same flights cost the intruder hit
 * points instead. Initialize has to run first for each level, as it fills the missions, finds the
 * intruder and cuts off the routines of the level before. Added moves use Flight too, but leave
 * m_flying alone.
 */
#include "board/MissionManager.h"

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "engine/assets/Template.h"
#include "engine/core/Enum.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/core/Log.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/PieceTemplates.h"
#include "pieces/elements/Element.h"
#include "pieces/elements/TimeBomb.h"
#include "pieces/slots/Intruder.h"
#include "pieces/slots/Slot.h"

#include <algorithm>

namespace ZorvKel3 {

using Engine::Seconds;
using Engine::Tween;
using ZorvFrame::Log;

namespace {

using T = ZorvKel3::Type;
using P = PropertyType;

// What each mission counts: the piece kind, or the cell property, where the mission has one.
struct MissionKinds {
    MissionType mission;
    int element;
    int property;
};
// The six colour missions share Type::Normal, so this table cannot tell them apart;
// MISSION2ELEMENTCOLOR supplies the colour. Each row fills one of the two columns and marks the
// other with -1.
constexpr MissionKinds MISSION_KINDS[] = {
    {MissionType::Red, static_cast<int>(T::Normal), -1},
    {MissionType::Yellow, static_cast<int>(T::Normal), -1},
    {MissionType::Green, static_cast<int>(T::Normal), -1},
    {MissionType::Blue, static_cast<int>(T::Normal), -1},
    {MissionType::Purple, static_cast<int>(T::Normal), -1},
    {MissionType::Orange, static_cast<int>(T::Normal), -1},
    {MissionType::Prop, static_cast<int>(T::Prop), -1},
    {MissionType::Obstacle, static_cast<int>(T::Obstacle), -1},
    {MissionType::Tower, -1, static_cast<int>(P::Tower)},
    {MissionType::Cage, -1, static_cast<int>(P::Cage)},
    {MissionType::Ice, -1, static_cast<int>(P::Ice)},
    {MissionType::Cracker, -1, static_cast<int>(P::Cracker)},
    {MissionType::Locked, -1, static_cast<int>(P::Locked)},
    {MissionType::Ruins, -1, static_cast<int>(P::Ruins)},
    {MissionType::Bomb, static_cast<int>(T::Bomb), -1},
    {MissionType::Rainbow, static_cast<int>(T::Rainbow), -1},
    {MissionType::TimeBomb, static_cast<int>(T::TimeBomb), -1},
    {MissionType::Wafer, -1, static_cast<int>(P::Wafer_floor)},
    {MissionType::Collection01, static_cast<int>(T::Collection01), -1},
    {MissionType::Collection02, static_cast<int>(T::Collection02), -1},
    {MissionType::Collection03, static_cast<int>(T::Collection03), -1},
    {MissionType::Collection04, static_cast<int>(T::Collection04), -1},
    {MissionType::Collection05, static_cast<int>(T::Collection05), -1},
    {MissionType::Collection06, static_cast<int>(T::Collection06), -1},
    {MissionType::Jumper, static_cast<int>(T::Jumper), -1},
    {MissionType::Breeding, -1, static_cast<int>(P::Breeding)},
    {MissionType::Fill, -1, static_cast<int>(P::Fill)},
    {MissionType::Layered, static_cast<int>(T::Layered), -1},
    {MissionType::Explosion, -1, static_cast<int>(P::Explosion1)},
    {MissionType::Covered, -1, static_cast<int>(P::Covered)},
};

const MissionKinds* KindsOf(MissionType mission)
{
    for (const MissionKinds& kinds : MISSION_KINDS) {
        if (kinds.mission == mission)
            return &kinds;
    }
    return nullptr;
}

// The sprite of a mission's flight, drawn above everything on the board.
const Engine::Template& FlightTemplate()
{
    static const Engine::CodeTemplate flight("fx/MissionFlight", [](Engine::Object& root) {
        auto& renderer = root.AddComponent<Engine::SpriteRenderer>();
        renderer.SetSortingLayer(PieceTemplates::COVER_LAYER);
        renderer.SetOrderInLayer(250);
    });
    return flight;
}

} // namespace

void MissionManager::OnFirstFrame()
{
    m_playboard = Owner().GetComponent<Playboard>();
}

// The handle is empty until OnFirstFrame has run and again once that board is gone; the singleton
// covers both cases. The result can still be null, so callers test it.
Playboard* MissionManager::Board() const
{
    if (Playboard* board = m_playboard.Get())
        return board;
    return Playboard::Instance();
}

void MissionManager::Initialize(const ZorvKel3::LevelData& levelData, LevelData::Mode levelMode)
{
    // Routines stop first, because a flight of the old level landing later would lower a count of
    // the new one. Stopped routines do not reach their own clean-up, so the loop below hands back
    // their sprites and m_flying is set to 0 by hand. A pending AddMoves is cut off as well, and
    // its callback does not run.
    StopAllRoutines();
    for (const Engine::Handle<Engine::Object>& flight : m_flights)
        ObjectPoolManager::DestroyWithPool(flight.Get());
    m_flights.clear();
    m_levelData = levelData;
    m_levelMode = levelMode;
    m_failReason = ZorvKel3::FailReason::None;
    m_flying = 0;
    m_explodedTimeBombs.clear();
    const Playboard* board = Board();
    m_intruder = board ? board->Intruder() : nullptr;

    m_missions.clear();
    m_collections.clear();
    // Taken from the whole list, before the cut to MAX_MISSION below, so a collect mission in
    // fifth place still owes its pieces to the board.
    for (const Mission& mission : levelData.Missions()) {
        if (IsCollectionMission(mission.Type()))
            m_collections.push_back(mission);
    }
    // Collectibles listed among the level's elements are taken off what refills must bring: a
    // mission for 5 with 2 listed leaves 3 to spawn. More listed than asked takes Count below 0,
    // and SpawnCollectionElement skips such an entry.
    for (const ZorvKel3::Type type : levelData.Elements()) {
        if (!Elements::Element::IsCollectibles(type))
            continue;
        // Collect missions are numbered 15 above their piece kinds. SpawnCollectionElement and
        // Mission2Element subtract the same 15, so the three must change together.
        const auto owed = static_cast<MissionType>(static_cast<int>(type) + 15);
        for (Mission& collection : m_collections) {
            if (collection.Type() == owed) {
                collection.SetCount(collection.Count() - 1);
                break;
            }
        }
    }

    m_missions.clear();
    for (const Mission& mission : levelData.Missions()) {
        if (static_cast<int>(m_missions.size()) == MAX_MISSION)
            break;
        m_missions.emplace_back(mission);
        Log::Trace("[MISSION] TYPE: " + std::string(Engine::EnumName(mission.Type())) +
                   ", AMOUNT: " + std::to_string(mission.Count()));
    }
    EventMessenger::Broadcast(Message::PrepareMission);
}

// Hit points alone decide on an intruder level. Otherwise the shown counts do, so the level is not
// complete while its last sprite is on the way; an empty mission list counts as complete.
bool MissionManager::IsCompleted() const
{
    if (m_intruder)
        return m_intruder->CurHp() <= 0;
    return std::ranges::all_of(m_missions, [](const MissionInstance& mission) { return mission.DisplayCount() <= 0; });
}

// Writes m_failReason whenever the answer is true, with a time bomb ahead of spent moves. Mission
// counts play no part: a level won on its last move gets true here as well, so IsCompleted has to
// be asked first.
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

// An arcade turn costs 20 and stops at 0: 50 left becomes 30, then 10, then 0. With nothing left,
// or no board, nothing changes and no message goes out.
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

void MissionManager::AddMoves(int amount, std::function<void()> completCallback)
{
    StartRoutine(AddMovesImpl(amount, std::move(completCallback)));
}

// Three moves start three sprites 0.05 seconds apart. A flight waits 0.3 + 0.6 = 0.9 seconds, so
// the closing 1.1 seconds let the last one land before completCallback runs. An amount of 0 flies
// nothing and still calls back.
Engine::Routine MissionManager::AddMovesImpl(int amount, std::function<void()> completCallback)
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    const Engine::Sprite* sprite = contents ? contents->m_movesSprite.Get() : nullptr;
    const Engine::Vec3 to = GetMovesPositionInHud ? GetMovesPositionInHud() : Engine::Vec3(0, 9, 0);
    for (int left = amount; left > 0; --left) {
        PlaySfx(&ContentsSetting::m_sfxItemMovesSpawn);
        Engine::Random& random = Engine::Random::Game();
        const Engine::Vec3 from(static_cast<float>(random.Range(-1, 1)), static_cast<float>(random.Range(-1, 1)), 0);
        const Engine::Handle<MissionManager> self(*this);
        StartRoutine(Flight(sprite, from, to, 1, [self] {
            MissionManager* missions = self.Get();
            Playboard* board = missions ? missions->Board() : nullptr;
            if (!board)
                return;
            board->SetMoves(board->Moves() + (missions->m_levelMode == LevelData::Mode::Arcade ? ARCADE_MOVE_COST : 1));
            PlaySfx(&ContentsSetting::m_sfxUIItemCollect);
            EventMessenger::Broadcast(Message::UpdateMoves);
        }));
        co_await Seconds(0.05f);
    }
    co_await Seconds(1.1f);
    if (completCallback)
        completCallback();
}

void MissionManager::ContinueAction(ContinueType continueType)
{
    // Forgotten before the board goes on; otherwise IsTimeBombExploded would still hold and
    // IsLimitReached would report the level lost again.
    m_explodedTimeBombs.clear();
    if (Playboard* board = Board())
        board->Continue(continueType);
}

void MissionManager::ContinueBonus(ContinueType continueType, int amount)
{
    const Engine::Handle<MissionManager> self(*this);
    auto action = [self, continueType] {
        if (MissionManager* missions = self.Get())
            missions->ContinueAction(continueType);
    };
    const int kind = static_cast<int>(continueType);
    // Move continues add the full amount, while time continues only fill up to it: with 2 moves
    // left and an amount of 5 three fly in, and with 5 or more the board continues at once. Both
    // tests compare numbers, so the kinds of each group must stay together in ContinueType.
    if (kind >= static_cast<int>(ContinueType::Moves) && kind <= static_cast<int>(ContinueType::MovesItem2)) {
        AddMoves(amount, action);
    } else if (kind >= static_cast<int>(ContinueType::Times) && kind <= static_cast<int>(ContinueType::TimesItem2)) {
        const Playboard* board = Board();
        const int moves = board ? board->Moves() : 0;
        if (moves >= amount)
            action();
        else
            AddMoves(amount - moves, action);
    }
}

// The index is not checked here; callers pass one just found in m_missions or tested against
// Count.
void MissionManager::RaiseUpdate(int index)
{
    if (OnMissionUpdate)
        OnMissionUpdate(index, m_missions[static_cast<size_t>(index)]);
}

void MissionManager::Check(Engine::Object* origin, MissionType type, const Engine::Sprite* sprite)
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    const Engine::Vec3 from = origin ? origin->Position() : Engine::Vec3(0);
    // On an intruder level every counted piece of a mission's kind flies at the intruder while it has hit points,
    // and the missions' own counts stay as they are.
    if (m_intruder && m_intruder->CurHp() > 0) {
        if (!sprite && contents)
            sprite = contents->GetMissionSprite(type);
        // The loop does not stop at the first match: two missions of one kind send two sprites and
        // call DecHp twice.
        for (const MissionInstance& mission : m_missions) {
            if (mission.Type() != type)
                continue;
            ++m_flying;
            const Engine::Handle<MissionManager> self(*this);
            const Engine::Handle<Slots::Intruder> target(*m_intruder);
            PlaySfx(&ContentsSetting::m_sfxUIMissionFlying);
            StartRoutine(Flight(sprite, from, m_intruder->Position(), 1, [self, target] {
                if (MissionManager* missions = self.Get())
                    --missions->m_flying;
                if (ContentsSetting* settings = ContentsSetting::Instance())
                    PlaySfx(settings->IntruderHitSfx());
                if (Slots::Intruder* intruder = target.Get())
                    intruder->DecHp();
            }));
        }
        return;
    }
    for (size_t index = 0; index < m_missions.size(); ++index) {
        MissionInstance& mission = m_missions[index];
        if (mission.Type() != type)
            continue;
        if (!sprite && contents)
            sprite = contents->GetMissionSprite(type);
        // A finished mission passes the piece on to the next of its kind: with counts 1 and 5 for
        // one type, the second piece finds 0 and lowers the 5 to 4.
        if (mission.Count() <= 0)
            continue;
        // Lowered now and not on landing, so that pieces bursting together cannot all claim the
        // last count.
        mission.SetCount(mission.Count() - 1);
        const int at = static_cast<int>(index);
        // With no sprite or no HUD position, and for Fill missions in any case, the shown count
        // drops within this call and m_flying stays untouched.
        if (mission.Type() == MissionType::Fill || !sprite || !GetMissionPositionInHud) {
            mission.SetDisplayCount(mission.DisplayCount() - 1);
            RaiseUpdate(at);
            return;
        }
        ++m_flying;
        const Engine::Handle<MissionManager> self(*this);
        PlaySfx(&ContentsSetting::m_sfxUIMissionFlying);
        // The callback carries the index and a handle across the wait, because a reference into
        // m_missions would dangle if the list were refilled meanwhile.
        StartRoutine(Flight(sprite, from, GetMissionPositionInHud(at, mission), 1, [self, at] {
            MissionManager* missions = self.Get();
            if (!missions || at >= missions->Count())
                return;
            --missions->m_flying;
            MissionInstance& landed = missions->m_missions[static_cast<size_t>(at)];
            landed.SetDisplayCount(landed.DisplayCount() - 1);
            PlaySfx(&ContentsSetting::m_sfxUIMissionCollect);
            missions->RaiseUpdate(at);
        }));
        return;
    }
}

void MissionManager::Check(Engine::Object* origin, ZorvKel3::Type elementType, ElementColor elementColor)
{
    const MissionType type = GetMissionType(elementType, elementColor);
    if (type != MissionType::None)
        Check(origin, type, nullptr);
}

void MissionManager::Check(Engine::Object* origin, ZorvKel3::Type elementType, const Engine::Sprite* sprite)
{
    const MissionType type = GetMissionType(elementType, ElementColor::None);
    if (type != MissionType::None)
        Check(origin, type, sprite);
}

// The sprite pops up where the piece went and arcs to its counter.
Engine::Routine MissionManager::Flight(const Engine::Sprite* sprite, Engine::Vec3 from, Engine::Vec3 to, float scale,
                                       std::function<void()> landed)
{
    Engine::Handle<Engine::Object> flight =
        ObjectPoolManager::InstantiateWithPool(&FlightTemplate(), from + Engine::Vec3(0, 0, -10));
    std::erase_if(m_flights, [](const Engine::Handle<Engine::Object>& other) { return !other; });
    m_flights.push_back(flight);
    if (Engine::Object* object = flight.Get()) {
        auto* renderer = object->GetComponent<Engine::SpriteRenderer>();
        PieceTemplates::ShowCellArt(*renderer, sprite);
        // A pooled object may still hold the pose of its last flight, so colour, scale and
        // rotation are set to their start values before the tweens run.
        renderer->SetColor(Engine::Color{1, 1, 1, 0});
        object->SetLocalScale(0);
        object->SetLocalRotation(180);
        Tween(*renderer).Fade(1, 0.2f);
        Tween(*object).Scale(1.1f * scale, 0.2f).Ease(Engine::Ease::OutBack);
        Tween(*object).LocalRotate(0, 0.2f);
    }
    co_await Seconds(0.3f);
    const float rise = Engine::Random::Particles().Range(-2.0f, 0.5f);
    const float duration = 0.6f;
    if (Engine::Object* object = flight.Get()) {
        const Engine::Vec3 end(to.x, to.y, object->Position().z);
        // X arrives after 0.48 seconds. Y reaches the height of the arc in 0.24 and takes the
        // remaining 0.36 to the target, so the last 0.12 seconds run straight along y. The delay
        // keeps the two y tweens from overlapping.
        Tween(*object).MoveX(end.x, duration * 0.8f).Ease(Engine::Ease::InOutSine);
        Tween(*object).MoveY(from.y + rise, duration * 0.4f).Ease(Engine::Ease::OutSine);
        Tween(*object).MoveY(end.y, duration * 0.6f).Delay(duration * 0.4f).Ease(Engine::Ease::InSine);
        Tween(*object).Scale(scale, duration);
    }
    co_await Seconds(duration);
    // The sprite leaves the list and returns to the pool before landed runs. The callback runs
    // even if the sprite is gone by now, since the counts and m_flying depend on it.
    std::erase(m_flights, flight);
    ObjectPoolManager::DestroyWithPool(flight.Get());
    if (landed)
        landed();
}

MissionType MissionManager::GetMissionType(ZorvKel3::Type elementType, ElementColor elementColor)
{
    switch (elementType) {
    case T::Normal: {
        // Colours and colour missions share the numbers 1 to 6, so the value is carried over as it
        // is; a colour outside that range counts for no mission.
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
    // Emptying the list turns IsTimeBombExploded false; a reason already stored in m_failReason
    // stays.
    m_explodedTimeBombs.clear();
}

void MissionManager::IncCount(MissionType type, int count)
{
    for (size_t index = 0; index < m_missions.size(); ++index) {
        MissionInstance& mission = m_missions[index];
        if (mission.Type() != type)
            continue;
        // Max is not raised along with it, so a mission that began at 0 still passes IsOpen
        // whatever its count.
        mission.SetCount(mission.Count() + count);
        mission.SetDisplayCount(mission.Count());
        RaiseUpdate(static_cast<int>(index));
        return;
    }
}

// Gives the real count, from which pieces still in flight are already taken. The first mission of
// the kind decides, and 0 also stands for no such mission.
int MissionManager::GetRamainedCount(MissionType type) const
{
    for (const MissionInstance& mission : m_missions) {
        if (mission.Type() == type)
            return mission.Count();
    }
    return 0;
}

// Draws among the missions that still owe something, without weighing how much: one owing 1 and
// one owing 5 enter the draw once each. The piece is struck off as it is picked, so a result that
// the caller does not place is lost to the level.
int MissionManager::SpawnCollectionElement(Slots::Slot* /*slot*/)
{
    m_collectionTemp.clear();
    for (size_t index = 0; index < m_collections.size(); ++index) {
        if (m_collections[index].Count() > 0)
            m_collectionTemp.push_back(static_cast<int>(index));
    }
    if (m_collectionTemp.empty())
        return -1;
    const int pick = m_collectionTemp[static_cast<size_t>(
        Engine::Random::Game().Range(0, static_cast<int>(m_collectionTemp.size())))];
    Mission& collection = m_collections[static_cast<size_t>(pick)];
    collection.SetCount(collection.Count() - 1);
    return static_cast<int>(collection.Type()) - 15;
}

namespace {

// A mission that began at 0 stays open for good, while one that began at 5 closes when Count
// reaches 0, even if its last sprite is still flying.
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

// Each open colour mission adds Type::Normal, so that kind can appear several times;
// GetElementColors tells which colours are meant.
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
        const ElementColor color = MISSION2ELEMENTCOLOR(mission.Type());
        if (IsOpen(mission) && color != ElementColor::None)
            colors.push_back(color);
    }
    return colors;
}

ZorvKel3::Type MissionManager::GetValidElementType(MissionType mission)
{
    const MissionKinds* kinds = KindsOf(mission);
    return kinds ? static_cast<ZorvKel3::Type>(kinds->element) : ZorvKel3::Type::None;
}

PropertyType MissionManager::MISSION2PROPERTYTYPE(MissionType mission)
{
    const MissionKinds* kinds = KindsOf(mission);
    return kinds ? static_cast<PropertyType>(kinds->property) : PropertyType::Unknown;
}

ElementColor MissionManager::MISSION2ELEMENTCOLOR(MissionType missionType)
{
    // The reverse of the colour case in GetMissionType: mission 4 gives colour 4, mission 7 gives
    // None.
    const int value = static_cast<int>(missionType);
    return value >= 1 && value <= 6 ? static_cast<ElementColor>(value) : ElementColor::None;
}

int MissionManager::Mission2Element(MissionType missionType)
{
    return IsCollectionMission(missionType) ? static_cast<int>(missionType) - 15 : -1;
}

bool MissionManager::IsCollectionMission(MissionType kind)
{
    return kind >= MissionType::Collection01 && kind <= MissionType::Collection06;
}

// Stricter than IsOpen: a mission whose count stands at 0 is left out even if it began there.
bool MissionManager::IsExist(std::initializer_list<MissionType> types) const
{
    return std::ranges::any_of(m_missions, [&types](const MissionInstance& mission) {
        return mission.Count() > 0 && std::ranges::find(types, mission.Type()) != types.end();
    });
}

} // namespace ZorvKel3
