#pragma once

// The game's two scenes: the boot scene ("boot", loaded first) and the main scene ("main", index 1) with the title,
// the lobby and the play sub-scenes.

#include "engine/scene/World.h"

namespace ZorvKel3 {

void RegisterGameScenes(Engine::World& world);

// Reads the design data once for the run; true when it is in place.
bool EnsureGameContents();

} // namespace ZorvKel3
