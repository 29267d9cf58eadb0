#pragma once

// The cell properties that act in their own turn phase: caged explosions, conveyors, locks, colour changers, jumper
// bases, collectible baskets, hidden objects and the intruder. Each keeps a static busy flag or counter that the
// turn polls once a frame while its work runs, and a static entry that the turn calls once per turn.

#include "pieces/slots/CollectiblesBasket.h"
#include "pieces/slots/ColorChanger.h"
#include "pieces/slots/Explosion.h"
#include "pieces/slots/Factory.h"
#include "pieces/slots/Hidden.h"
#include "pieces/slots/Intruder.h"
#include "pieces/slots/Locked.h"
#include "pieces/slots/Moving.h"

namespace Engine {
class Object;
}

namespace ZorvKel3::Slots {

// Whether any of these properties' work is still under way, which a board at rest never has.
bool IsAnyTurnPhasePropertyBusy();
// Forgets what the last level left running in these properties' counters, as a level starts.
void ResetTurnPhaseProperties();
// Builds the template of a kind that these properties cover; false for any other kind.
bool BuildTurnPhaseProperty(Engine::Object& root, PropertyType type);

} // namespace ZorvKel3::Slots
