#pragma once

// Where effects get their chance from. Particles, trails and effect variations never draw from the game's own
// generator, so a seed plays the same game whether or not anything is drawn.

#include <cstdint>

namespace Engine {

// A float from 0 (included) to 1 (excluded).
float ParticleRandom();
// Starts the effects' sequence over, for tests and recordings.
void SeedParticleRandom(uint64_t seed);

inline float ParticleRandomRange(float from, float to)
{
    return from + (to - from) * ParticleRandom();
}

} // namespace Engine
