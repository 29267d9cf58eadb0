#pragma once

// The play scene that the game opens on until its screens come: a level on the board with the moves, the score and
// the missions above it, and the next level once one is cleared or lost, round the level list again and again.

#include "engine/scene/World.h"

namespace ZorvKel3 {

// Registers the scene "play" with the world.
void RegisterPlayDemo(Engine::World& world);

} // namespace ZorvKel3
