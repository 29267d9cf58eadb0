#pragma once

// Decides what comes onto the board during play: the colours new pieces take, what a refilling cell or a generator
// spawns under the level's per-kind masks and limits, and the once-per-move spread of breeding cells. All of it is
// static and reset at each level start. Pieces and properties report here when they appear, leave and burst.

#include "content/Kinds.h"
#include "content/LevelData.h"

#include <array>
#include <deque>
#include <map>
#include <span>
#include <vector>

namespace ZorvKel3 {

namespace Slots {
class Slot;
class Property;
} // namespace Slots
class Playboard;

class SpawnManager {
public:
    // The spawn record of one kind; its counters start at 0 when it is first asked for.
    class SpawnFilter {
    public:
        explicit SpawnFilter(SpawnType type) : m_type(type) {}
        // Forgets what happened since the last move began.
        void Reset()
        {
            IsSpawned = false;
            m_interval = 0;
            m_spawnPerTurn = 0;
        }

        SpawnType m_type;
        bool IsSpawned = false;
        // Moves begun since the kind last spawned.
        int m_interval = 0;
        int m_spawnedAmount = 0;
        // Pieces or properties of the kind on the board now.
        int m_curCount = 0;
        int m_spawnPerTurn = 0;
        bool m_bursted = false;
    };

    // A breeding property and the cells it may spread to.
    struct BreddingInfo {
        BreddingInfo(Slots::Property* spreader, std::vector<Slots::Slot*> neighbors)
            : m_spreader(spreader), m_neighbors(std::move(neighbors))
        {
        }
        BreddingInfo(Slots::Property* spreader, Slots::Slot* target) : m_spreader(spreader), m_neighbors{target} {}

        Slots::Property* m_spreader;
        std::vector<Slots::Slot*> m_neighbors;
    };

    static constexpr int ELEMENT_TYPES = 23;

    static void Init(const LevelData& levelData);
    static const LevelData& CurLevelData() { return s_curLevelData; }

    // A spawnable colour; one of all six when the level names none.
    static ElementColor GetRandomColor();
    // A spawnable colour other than `without`; `without` itself when it is the only one.
    static ElementColor GetRandomColor(ElementColor without);
    static std::span<const ElementColor> SpawnableColors() { return s_spawnableColor; }

    static SpawnFilter& GetSpawnFilter(SpawnType type);
    static void IncSpawnFilter(SpawnType type);
    static void DecSpawnFilter(SpawnType type);
    static int GetSpawnCount(SpawnType type);
    // A piece of the kind burst in this move.
    static void BURST(SpawnType type);
    // The gate of every spawn: a pass counts as a spawn of the kind at once.
    static bool IsAvailableSpawn(SpawnType type);

    static bool IsSpawnableColumn(int column, SpawnType type) { return s_curLevelData.IsSpawnableColumn(column, type); }
    static bool IsSpawnableRow(int row, SpawnType type) { return s_curLevelData.IsSpawnableRow(row, type); }
    static bool IsCreateCollection(const Slots::Slot& slot, bool isTop);
    static bool IsSpawnableObstacle(const Slots::Slot& slot, bool isTop);
    static bool IsCreateProp(const Slots::Slot& slot);
    static bool IsSpawnableTimebomb(const Slots::Slot& slot, bool istop);
    static bool IsCreateObscured(const Slots::Slot& slot);
    static bool IsSpawnableChangeable(const Slots::Slot& slot);
    static bool IsCreateKey(const Slots::Slot& slot, bool istop);
    static bool IsSpawnableLayered(const Slots::Slot& slot);

    // What a refilling cell receives, and its colour.
    static ZorvKel3::Type GetSpawnableElement(const Slots::Slot& slot, ElementColor& color);
    // What a generator with the given kinds makes; `None` when it makes nothing.
    static ZorvKel3::Type GetGeneratableElement(const Slots::Slot& slot, std::span<const SpawnType> spawnTypes,
                                                ElementColor& color);
    static ZorvKel3::Type SpawnType2ElementType(SpawnType spawnType, ElementColor& color);

    // A move was spent: the per-move limits start again.
    static void UPDATE();

    // Lets one breeding cell take over a neighbour, once a move; true when one did.
    static bool SpawnBreddingProperty(Playboard& playBoard);
    static bool CopyPossible(const Slots::Slot* slot);
    static std::vector<Slots::Slot*> GetSpreadableSlots(const Slots::Slot& slot);

    static void IncElementBurst(ZorvKel3::Type type);
    static int GetElementBurstCount(ZorvKel3::Type type);

    // False once a breeding cell was hit or spread in this move.
    static inline bool IsBreedingable = true;

private:
    static bool HasLock();

    static inline LevelData s_curLevelData;
    static inline std::vector<ElementColor> s_spawnableColor;
    static inline std::deque<ElementColor> s_reservedColor;
    static inline std::map<SpawnType, SpawnFilter> s_spawnFilterDict;
    static inline std::array<int, ELEMENT_TYPES> s_elementBurstings{};
};

} // namespace ZorvKel3
