/*
 * Keeps the spawn rules of the current level as static state and answers, cell by cell, which
 * piece comes next. Init loads the level; after it, the per-kind checks ask the column and row
 * masks and then IsAvailableSpawn, which weighs the level's limits against the SpawnFilter
 * counters and books the spawn when it agrees. GetSpawnableElement and GetGeneratableElement run
 * through these checks and fall back to a normal piece. UPDATE has to run once per move, since the
 * interval, per-turn and burst rules and the breeding spread all wait for it to start afresh.
 */
#include "board/SpawnManager.h"

#include "board/BoardSound.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "engine/core/Enum.h"
#include "engine/platform/Random.h"
#include "framework/core/Log.h"
#include "pieces/elements/Colorable.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"
#include "pieces/slots/SlotManager.h"

#include <algorithm>
#include <string>

namespace ZorvKel3 {

using Slots::Slot;

// Replaces all that the last level left behind: the counters, the queue of reserved colours and
// the burst totals. The level data is stored first because the masks and limits are later read
// from that stored copy.
void SpawnManager::Init(const LevelData& levelData)
{
    s_curLevelData = levelData;
    const auto& reserved = levelData.ReservedSpawnColors();
    s_reservedColor.assign(reserved.begin(), reserved.end());
    IsBreedingable = true;
    s_spawnableColor.clear();
    const auto& flags = levelData.SpawnableColors();
    // The position of a flag gives the colour: entry 0 stands for colour value 1, entry 5 for 6.
    // Flags {1, 0, 2} give the colours 1 and 3. Entries past the sixth are ignored, and a short
    // list leaves the remaining colours out.
    for (size_t index = 0; index < flags.size() && index < 6; ++index) {
        if (flags[index] > 0)
            s_spawnableColor.push_back(static_cast<ElementColor>(index + 1));
    }
    s_spawnFilterDict.clear();
    s_elementBurstings.fill(0);
}

ElementColor SpawnManager::GetRandomColor()
{
    Engine::Random& random = Engine::Random::Game();
    // An empty list means that the level names no colours, so the draw covers the values 1 to 6.
    // Both draws rely on an exclusive upper bound, which also keeps the index below inside the
    // list.
    if (s_spawnableColor.empty())
        return static_cast<ElementColor>(random.Range(1, 7));
    return s_spawnableColor[static_cast<size_t>(random.Range(0, static_cast<int>(s_spawnableColor.size())))];
}

ElementColor SpawnManager::GetRandomColor(ElementColor without)
{
    // One draw among the others, so that a level with a single colour cannot keep it drawing for ever; a level
    // without colours draws among all six.
    std::array<ElementColor, 6> others{};
    int count = 0;
    for (int value = 1; value <= 6; ++value) {
        const auto color = static_cast<ElementColor>(value);
        const bool spawnable =
            s_spawnableColor.empty() || std::ranges::find(s_spawnableColor, color) != s_spawnableColor.end();
        // Packs the allowed colours at the front of the array, so that the first `count` entries
        // can be drawn with equal chance. With spawnable colours 1, 3 and 4 and `without` 3, the
        // array starts 1, 4 and `count` is 2.
        if (spawnable && color != without)
            others[static_cast<size_t>(count++)] = color;
    }
    if (count == 0)
        return without;
    return others[static_cast<size_t>(Engine::Random::Game().Range(0, count))];
}

SpawnManager::SpawnFilter& SpawnManager::GetSpawnFilter(SpawnType type)
{
    // Makes the record on first use, so even a plain count query adds one. A map keeps its entries
    // in place, so the reference stays valid while other kinds are added, until Init clears the
    // map.
    return s_spawnFilterDict.try_emplace(type, type).first->second;
}

void SpawnManager::IncSpawnFilter(SpawnType type)
{
    ++GetSpawnFilter(type).m_curCount;
}

void SpawnManager::DecSpawnFilter(SpawnType type)
{
    SpawnFilter& filter = GetSpawnFilter(type);
    // The count must not fall below 0, or IsAvailableSpawn would let more pieces through than
    // Maintain allows. An unmatched call is logged and leaves the count at 0.
    if (filter.m_curCount <= 0) {
        Log::Error("There are no valid spawn type - type: " + std::string(Engine::EnumName(type)));
        filter.m_curCount = 0;
        return;
    }
    --filter.m_curCount;
}

int SpawnManager::GetSpawnCount(SpawnType type)
{
    return GetSpawnFilter(type).m_curCount;
}

void SpawnManager::BURST(SpawnType type)
{
    GetSpawnFilter(type).m_bursted = true;
}

// A kind without spawn info in the level never passes. The counters change only after each limit
// has agreed, so a refusal costs nothing, while a pass uses up part of the limits even if the
// caller then places no piece. Ask it last, after the checks that change nothing.
bool SpawnManager::IsAvailableSpawn(SpawnType type)
{
    const std::optional<SpawnInfo> info = s_curLevelData.GetSpawnInfo(type);
    if (!info)
        return false;
    SpawnFilter& filter = GetSpawnFilter(type);
    // Collectibles are limited by what the missions still owe.
    if (type != SpawnType::Collection && info->Max() > 0 && filter.m_spawnedAmount >= info->Max())
        return false;
    // Maintain is the number on the board at which spawning stops: with 3, a count of 2 passes and
    // 3 does not. The interval counts UPDATE calls since the record was made or last reset, so a
    // new record with an Interval of 2 is refused until two moves have passed.
    if (filter.m_curCount >= info->Maintain() || filter.m_interval < info->Interval())
        return false;
    if (info->SpawnPerTurn() > 0 && filter.m_spawnPerTurn >= info->SpawnPerTurn())
        return false;
    // For such a kind, a burst reported through BURST blocks new spawns until UPDATE clears the
    // mark.
    if (info->IsRecognize() && filter.m_bursted)
        return false;
    // The interval is left alone here and goes back to 0 in UPDATE, so several pieces of one kind
    // can still come in the same move, up to SpawnPerTurn.
    filter.IsSpawned = true;
    ++filter.m_spawnedAmount;
    ++filter.m_spawnPerTurn;
    return true;
}

namespace {

// Either mask is enough: a cell in an allowed column passes even if its row is not allowed, and
// the other way round.
bool ColumnOrRow(const Slot& slot, SpawnType type)
{
    return SpawnManager::IsSpawnableColumn(slot.Col(), type) || SpawnManager::IsSpawnableRow(slot.Row(), type);
}

// Props, mystery pieces and keys follow their columns alone on a level of standard gravity.
bool ColumnAndRowUnlessDefault(const Slot& slot, SpawnType type)
{
    return SpawnManager::IsSpawnableColumn(slot.Col(), type) &&
           (SpawnManager::CurLevelData().UseDefaultDirection() || SpawnManager::IsSpawnableRow(slot.Row(), type));
}

// The collectible that the missions still owe the board, taken from what they owe; `None` when nothing is owed.
ZorvKel3::Type OwedCollectible(const Slot& slot)
{
    if (!MissionManager::IsValidInstance())
        return ZorvKel3::Type::None;
    // A negative answer means that nothing is owed; other values are taken as the element type
    // itself. The call takes from what is owed, so ask once per piece and use the answer.
    const int kind = MissionManager::Instance()->SpawnCollectionElement(const_cast<Slot*>(&slot));
    return kind < 0 ? ZorvKel3::Type::None : static_cast<ZorvKel3::Type>(kind);
}

} // namespace

bool SpawnManager::IsCreateCollection(const Slot& slot, bool /*isTop*/)
{
    // The masks come before the gate, because a pass of the gate is booked as a spawn and a cell
    // outside the masks must not use one up. The other checks keep the same order.
    if (!s_curLevelData.HasCollectMission() || !ColumnOrRow(slot, SpawnType::Collection))
        return false;
    return IsAvailableSpawn(SpawnType::Collection);
}

bool SpawnManager::IsSpawnableObstacle(const Slot& slot, bool /*isTop*/)
{
    return ColumnOrRow(slot, SpawnType::Obstacle) && IsAvailableSpawn(SpawnType::Obstacle);
}

bool SpawnManager::IsCreateProp(const Slot& slot)
{
    return ColumnAndRowUnlessDefault(slot, SpawnType::Prop) && IsAvailableSpawn(SpawnType::Prop);
}

bool SpawnManager::IsSpawnableTimebomb(const Slot& slot, bool /*istop*/)
{
    return ColumnOrRow(slot, SpawnType::TimeBomb) && IsAvailableSpawn(SpawnType::TimeBomb);
}

bool SpawnManager::IsCreateObscured(const Slot& slot)
{
    return ColumnAndRowUnlessDefault(slot, SpawnType::Obscured) && IsAvailableSpawn(SpawnType::Obscured);
}

bool SpawnManager::IsSpawnableChangeable(const Slot& slot)
{
    return ColumnOrRow(slot, SpawnType::Changeable) && IsAvailableSpawn(SpawnType::Changeable);
}

bool SpawnManager::IsSpawnableLayered(const Slot& slot)
{
    return ColumnOrRow(slot, SpawnType::Layered) && IsAvailableSpawn(SpawnType::Layered);
}

bool SpawnManager::HasLock()
{
    return !Slots::SlotManager::IsEmpty(PropertyType::Locked);
}

bool SpawnManager::IsCreateKey(const Slot& slot, bool istop)
{
    if (!HasLock())
        return false;
    // The masks are asked only when `istop` is set; otherwise the lock and the gate alone decide.
    if (istop && !ColumnAndRowUnlessDefault(slot, SpawnType::Key))
        return false;
    return IsAvailableSpawn(SpawnType::Key);
}

ZorvKel3::Type SpawnManager::GetSpawnableElement(const Slot& slot, ElementColor& color)
{
    using T = ZorvKel3::Type;
    // A collectible comes before all other kinds. If the gate passes but the missions owe nothing,
    // the cell goes straight to the normal piece at the end and the other kinds are not tried.
    const bool collection = IsCreateCollection(slot, true);
    if (collection) {
        const T owed = OwedCollectible(slot);
        if (owed != T::None) {
            color = ElementColor::None;
            return owed;
        }
    } else {
        // The order of the rows is the priority. Each test books a spawn when it passes, so the
        // loop must stop at the first hit; testing further kinds would use up limits for pieces
        // that never appear.
        const struct {
            bool (*test)(const Slot&);
            T type;
            ElementColor color;
        } kinds[] = {
            {[](const Slot& s) { return IsSpawnableObstacle(s, true); }, T::Obstacle, ElementColor::None},
            {[](const Slot& s) { return IsCreateProp(s); }, T::Prop, ElementColor::None},
            {[](const Slot& s) { return IsSpawnableTimebomb(s, true); }, T::TimeBomb, ElementColor::Random},
            {[](const Slot& s) { return IsCreateObscured(s); }, T::Obscured, ElementColor::Random},
            {[](const Slot& s) { return IsSpawnableChangeable(s); }, T::Changeable, ElementColor::Random},
            {[](const Slot& s) { return IsSpawnableLayered(s); }, T::Layered, ElementColor::None},
            {[](const Slot& s) { return IsCreateKey(s, true); }, T::Key, ElementColor::Random},
        };
        for (const auto& kind : kinds) {
            if (kind.test(slot)) {
                color = kind.color;
                return kind.type;
            }
        }
    }
    // Reserved colours are handed out first in, first out, one for each normal piece made here.
    // Once the queue is empty, the colour is left as Random.
    if (s_reservedColor.empty()) {
        color = ElementColor::Random;
    } else {
        color = s_reservedColor.front();
        s_reservedColor.pop_front();
    }
    return T::Normal;
}

ZorvKel3::Type SpawnManager::GetGeneratableElement(const Slot& slot, std::span<const SpawnType> spawnTypes,
                                                   ElementColor& color)
{
    using T = ZorvKel3::Type;
    // The list order is the priority. A kind that is refused, or that has nothing to give, hands
    // on to the next one, and a normal piece follows when none is left. The column and row masks
    // are not asked here.
    for (const SpawnType kind : spawnTypes) {
        // The gate is asked before the locks are looked for.
        if (!IsAvailableSpawn(kind) || (kind == SpawnType::Key && !HasLock()))
            continue;
        if (kind == SpawnType::Collection) {
            const T owed = OwedCollectible(slot);
            if (owed == T::None)
                continue;
            color = ElementColor::None;
            return owed;
        }
        return SpawnType2ElementType(kind, color);
    }
    color = ElementColor::Random;
    return T::Normal;
}

ZorvKel3::Type SpawnManager::SpawnType2ElementType(SpawnType spawnType, ElementColor& color)
{
    using T = ZorvKel3::Type;
    using C = ElementColor;
    const struct {
        SpawnType spawn;
        T type;
        C color;
    } table[] = {
        {SpawnType::Normal, T::Normal, C::Random},     {SpawnType::Obstacle, T::Obstacle, C::None},
        {SpawnType::Prop, T::Prop, C::None},           {SpawnType::TimeBomb, T::TimeBomb, C::Random},
        {SpawnType::Obscured, T::Obscured, C::Random}, {SpawnType::Changeable, T::Changeable, C::Random},
        {SpawnType::Key, T::Key, C::Random},           {SpawnType::Layered, T::Layered, C::None},
    };
    for (const auto& row : table) {
        if (row.spawn == spawnType) {
            color = row.color;
            return row.type;
        }
    }
    // Kinds without a row end here, Collection among them: its element type depends on what the
    // missions owe, so GetGeneratableElement handles it before calling this.
    color = C::None;
    return T::None;
}

void SpawnManager::UPDATE()
{
    for (auto& [type, filter] : s_spawnFilterDict) {
        filter.m_bursted = false;
        // A kind that spawned starts its interval again at 0, any other comes one move closer.
        // Total and board counts are kept, since they run for the whole level.
        if (filter.IsSpawned)
            filter.Reset();
        else
            ++filter.m_interval;
    }
    IsBreedingable = true;
}

bool SpawnManager::CopyPossible(const Slot* slot)
{
    // The null check lets GetSpreadableSlots pass neighbours that do not exist, as at the edge of
    // the board. The cast limits spreading to cells that hold a normal piece or a type derived
    // from it.
    if (!slot || !slot->HasBurstableElement() || !dynamic_cast<const Elements::Normal*>(slot->GetElement()))
        return false;
    return slot->IsDestroyable() && !slot->IsExistProperty(PropertyType::Moving);
}

std::vector<Slot*> SpawnManager::GetSpreadableSlots(const Slot& slot)
{
    std::vector<Slot*> spreadable;
    for (Slot* neighbour : {slot.Top(), slot.Bottom(), slot.Left(), slot.Right()}) {
        if (CopyPossible(neighbour))
            spreadable.push_back(neighbour);
    }
    return spreadable;
}

bool SpawnManager::SpawnBreddingProperty(Playboard& playBoard)
{
    if (!IsBreedingable)
        return false;
    std::vector<BreddingInfo> spreaders;
    for (Slot* slot : playBoard.SlotList()) {
        for (Slots::Property* property :
             slot->GetProperties({PropertyType::Breeding, PropertyType::BreedingGenerator})) {
            // Each property makes its own entry, so a cell with two of them counts twice in the
            // draw. Properties with no free neighbour are left out, which guarantees that the
            // second draw below has something to choose from.
            std::vector<Slot*> neighbours = GetSpreadableSlots(*slot);
            if (!neighbours.empty())
                spreaders.emplace_back(property, std::move(neighbours));
        }
    }
    if (spreaders.empty())
        return false;
    Engine::Random& random = Engine::Random::Game();
    // First a spreader is drawn, then one of its neighbours. With one spreader that has 1
    // neighbour and another that has 3, the single neighbour is hit with a chance of 1/2 and the
    // others with 1/6 each.
    const BreddingInfo& chosen = spreaders[static_cast<size_t>(random.Range(0, static_cast<int>(spreaders.size())))];
    Slot* target =
        chosen.m_neighbors[static_cast<size_t>(random.Range(0, static_cast<int>(chosen.m_neighbors.size())))];
    // A generator makes cells of one layer; a breeding cell passes on its own IntParam as the
    // number of layers.
    const int layers = chosen.m_spreader->Type() == PropertyType::BreedingGenerator ? 1 : chosen.m_spreader->IntParam();

    target->DestroyElement();
    if (Slots::Property* breeding = target->InstantiateProperty(PropertyType::Breeding, layers, {}, false))
        breeding->DoSpawnAction();
    // The new cell is one more to clear, however many layers it has: the property counts once when it goes.
    if (MissionManager::IsValidInstance())
        MissionManager::Instance()->IncCount(MissionType::Breeding, 1);
    PlaySfx(&ContentsSetting::m_sfxPropertyBreedingSpawn);
    // Closes the spread until UPDATE or Init opens it again. The early returns above leave it
    // open, so a call that found no place can be repeated in the same move.
    IsBreedingable = false;
    return true;
}

void SpawnManager::IncElementBurst(ZorvKel3::Type type)
{
    const int index = static_cast<int>(type);
    // A type outside the array is ignored here and reads as 0 in GetElementBurstCount, so neither
    // call can reach past the array.
    if (index >= 0 && index < ELEMENT_TYPES)
        ++s_elementBurstings[static_cast<size_t>(index)];
}

int SpawnManager::GetElementBurstCount(ZorvKel3::Type type)
{
    const int index = static_cast<int>(type);
    return index >= 0 && index < ELEMENT_TYPES ? s_elementBurstings[static_cast<size_t>(index)] : 0;
}

} // namespace ZorvKel3
