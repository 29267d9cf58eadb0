#include "engine/tween/TweenRandom.h"

#include "engine/platform/Random.h"

namespace Engine {

// Shakes are looks, not rules, so they draw from the effects' generator and leave the game's sequence alone.
uint32_t TweenRandom()
{
    return static_cast<uint32_t>(Random::Particles().NextBits() >> 32);
}

} // namespace Engine
