/*
 * Produces raw 64-bit numbers from four words of state and maps them to integer and float ranges.
 * Seeding spreads one number over the four words. The two shared generators have separate state,
 * so draws from one do not shift the sequence of the other.
 */
#include "engine/platform/Random.h"

#include <chrono>
#include <cmath>

namespace Engine {

namespace {

// Changes the caller's `state` on each call, so repeated calls give different words.
std::uint64_t SplitMix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// `k` must lie between 1 and 63, since a shift by 64 is undefined.
constexpr std::uint64_t RotateLeft(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

// Keeps the two generators from drawing the same sequence after SeedAll.
constexpr std::uint64_t PARTICLE_SEED_SALT = 0x5ea1ed9a27c1e5ULL;

std::uint64_t TimeSeed()
{
    // Differs on each call, so generators built at the same clock reading still get different
    // seeds.
    static std::uint64_t counter = 0;
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(wall) ^ (static_cast<std::uint64_t>(steady) << 21) ^ (++counter * 0x9e37ULL);
}

} // namespace

Random::Random()
{
    Seed(TimeSeed());
}

void Random::Seed(std::uint64_t seed)
{
    // The parameter is the running state. The four words come from different states and so differ,
    // which rules out the all-zero state that NextBits could never leave.
    for (std::uint64_t& word : m_state)
        word = SplitMix64(seed);
}

std::uint64_t Random::NextBits()
{
    const std::uint64_t result = RotateLeft(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = RotateLeft(m_state[3], 45);
    return result;
}

int Random::Range(int min, int max)
{
    if (max <= min)
        return min;
    // Lemire's multiply-and-reject: unbiased, and the same on every platform.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // The upper half of the product is the offset: with a span of 6, a draw of 2^31 gives 3 *
    // 2^32, so 3.
    std::uint64_t product = (NextBits() >> 32) * span;
    if (static_cast<std::uint32_t>(product) < span) {
        // Unsigned negation gives 2^32 - span, so the threshold is 2^32 mod span, which is 4 for a
        // span of 6. Redrawing below it leaves equally many draws for each offset.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (static_cast<std::uint32_t>(product) < threshold)
            product = (NextBits() >> 32) * span;
    }
    // Added in 64 bits, because the offset can exceed the largest int when `min` is negative.
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

float Random::Value()
{
    // A float's significand holds 24 bits, so the conversion is exact and the largest result is 1
    // - 2^-24.
    return static_cast<float>(NextBits() >> 40) * 0x1p-24f;
}

float Random::Range(float min, float max)
{
    const float value = min + (max - min) * Value();
    // Rounding may land on `max` itself.
    return value < max || max <= min ? value : std::nextafter(max, min);
}

Random& Random::Game()
{
    static Random random;
    return random;
}

Random& Random::Particles()
{
    static Random random;
    return random;
}

void Random::SeedAll(std::uint64_t seed)
{
    Game().Seed(seed);
    Particles().Seed(seed ^ PARTICLE_SEED_SALT);
}

} // namespace Engine
