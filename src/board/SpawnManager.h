#pragma once

// Decides what spawns where: the level's spawn kinds, their masks, limits and intervals, and the spread of breeding
// cells at the end of a turn.

#include "content/ZorvKel3.h"

namespace ZorvKel3 {

class Playboard;

class SpawnManager {
public:
    static void SpawnBreddingProperty(Playboard& /*board*/) {}
};

} // namespace ZorvKel3
