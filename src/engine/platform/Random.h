#pragma once

// The game's seedable uniform generator, xoshiro256** with our own mapping to ranges, so that a seed draws the same
// numbers with any standard library. `Random::Game()` is the one that game rules draw from; `Random::Particles()`
// is a second, independent one for particles and other looks, so that a seed plays the same game with and without
// a window. Both start seeded from the time. Main thread only.

#include <array>
#include <cstdint>

namespace Engine {

class Random {
public:
    // Seeded from the time.
    Random();
    explicit Random(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);

    // Uniform in [min, max); `min` when the range is empty.
    int Range(int min, int max);
    // Uniform in [min, max).
    float Range(float min, float max);
    // Uniform in [0, 1).
    float Value();
    std::uint64_t NextBits();

    static Random& Game();
    static Random& Particles();
    // Seeds both: the particles' generator from a number derived from `seed`.
    static void SeedAll(std::uint64_t seed);

private:
    std::array<std::uint64_t, 4> m_state{};
};

} // namespace Engine
