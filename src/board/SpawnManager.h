#pragma once

// Decides what spawns where: the level's colours, spawn kinds, their masks, limits and intervals, and the spread
// of breeding cells at the end of a turn.

#include "content/Kinds.h"
#include "content/LevelData.h"

#include <vector>

namespace ZorvKel3 {

namespace Slots {
class Slot;
}
class Playboard;

class SpawnManager {
public:
    // The level whose rules apply, with the colours that it lets spawn.
    static void SetLevel(const LevelData& level);
    static bool IsSpawnableColumn(int column, SpawnType type) { return s_level.IsSpawnableColumn(column, type); }
    static bool IsSpawnableRow(int row, SpawnType type) { return s_level.IsSpawnableRow(row, type); }
    // What a refilling cell receives, and its colour.
    static ZorvKel3::Type GetSpawnableElement(const Slots::Slot& slot, ElementColor& color);
    // A spawnable colour; one of all six when the level names none.
    static ElementColor GetRandomColor();
    // A spawnable colour other than `without`, or `without` itself when it is the only one.
    static ElementColor GetRandomColor(ElementColor without);

    static void SpawnBreddingProperty(Playboard& /*board*/) {}

private:
    static inline std::vector<ElementColor> s_spawnableColor;
    static inline LevelData s_level;
};

} // namespace ZorvKel3
