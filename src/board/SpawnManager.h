#pragma once

// Decides what spawns where: the level's colours, spawn kinds, their masks, limits and intervals, and the spread
// of breeding cells at the end of a turn.

#include "content/Kinds.h"
#include "content/LevelData.h"

#include <vector>

namespace ZorvKel3 {

class Playboard;

class SpawnManager {
public:
    // The colours that the level lets spawn.
    static void SetSpawnableColors(const LevelData& level);
    // A spawnable colour; one of all six when the level names none.
    static ElementColor GetRandomColor();
    // A spawnable colour other than `without`, or `without` itself when it is the only one.
    static ElementColor GetRandomColor(ElementColor without);

    static void SpawnBreddingProperty(Playboard& /*board*/) {}

private:
    static inline std::vector<ElementColor> s_spawnableColor;
};

} // namespace ZorvKel3
