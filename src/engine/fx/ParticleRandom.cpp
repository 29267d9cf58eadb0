#include "engine/fx/ParticleRandom.h"

namespace Engine {

namespace {

// A xorshift generator that stands alone until effects share the platform's second generator.
uint64_t s_state = 0x9E3779B97F4A7C15ull;

} // namespace

float ParticleRandom()
{
    s_state ^= s_state << 13;
    s_state ^= s_state >> 7;
    s_state ^= s_state << 17;
    return static_cast<float>(s_state >> 40) / static_cast<float>(1ull << 24);
}

void SeedParticleRandom(uint64_t seed)
{
    s_state = seed == 0 ? 0x9E3779B97F4A7C15ull : seed;
}

} // namespace Engine
