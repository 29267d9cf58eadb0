#pragma once

// The orchard that the game opens on until the board is playable: the scenery, and a field of the six fruits that
// drop in, blink now and then, and burst with juice and a pop when pressed, each replaced by a new one from above.

#include "engine/scene/World.h"

namespace ZorvKel3 {

// Registers the scene "orchard" with the world.
void RegisterOrchardDemo(Engine::World& world);

} // namespace ZorvKel3
