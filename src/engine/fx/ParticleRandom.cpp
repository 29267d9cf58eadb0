#include "engine/fx/ParticleRandom.h"

#include "engine/platform/Random.h"

namespace Engine {

// Effects draw from their own generator, so a seed plays the same game with and without a window.
float ParticleRandom()
{
    return Random::Particles().Value();
}

void SeedParticleRandom(uint64_t seed)
{
    Random::Particles().Seed(seed);
}

} // namespace Engine
