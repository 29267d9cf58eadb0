/*
 * Checks the random generator for pinned sequences, range bounds, separate streams and differing
 * unseeded starts. Fixed seeds make all but the last test repeat exactly.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <array>

using namespace Engine;

TEST(Random, ASeedDrawsTheSameNumbersEverywhere)
{
    // Pinned: these numbers must never change, or recorded seeds would play other games.
    Random random(12345);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(random.Range(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{74, 13, 96, 4, 55, 1, 15, 29}));
    EXPECT_FLOAT_EQ(random.Value(), 0.3859657f);
    EXPECT_EQ(Random(7).NextBits(), 12923355070828475994u);
}

TEST(Random, RangesKeepTheirBounds)
{
    Random random(1);
    std::array<int, 7> counts{};
    for (int i = 0; i < 70000; ++i) {
        const int value = random.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        // The checks above keep the index between 0 and 6, for values -3 to 3.
        ++counts[value + 3];
    }
    // Seven values share 70000 draws, about 10000 each; the seed is fixed, so the margin cannot
    // fail by chance.
    for (const int count : counts)
        EXPECT_NEAR(count, 10000, 500);

    for (int i = 0; i < 10000; ++i) {
        const float value = random.Range(2.0f, 2.5f);
        ASSERT_GE(value, 2.0f);
        ASSERT_LT(value, 2.5f);
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
    }
    // An empty or reversed range returns its lower bound.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
    // This range spans 4294967295 values, more than a signed int can hold.
    const int wide = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, ParticlesDoNotDisturbTheGame)
{
    Random::SeedAll(99);
    std::vector<int> quiet;
    for (int i = 0; i < 20; ++i)
        quiet.push_back(Random::Game().Range(0, 1000));

    Random::SeedAll(99);
    std::vector<int> busy;
    // A hundred particle draws are mixed in here; they must leave the game's sequence as it was.
    for (int i = 0; i < 20; ++i) {
        for (int k = 0; k < 5; ++k)
            Random::Particles().Value();
        busy.push_back(Random::Game().Range(0, 1000));
    }
    EXPECT_EQ(quiet, busy);

    Random::SeedAll(99);
    EXPECT_NE(Random::Game().NextBits(), Random::Particles().NextBits());
}

TEST(Random, UnseededGeneratorsDiffer)
{
    Random first;
    Random second;
    EXPECT_NE(first.NextBits(), second.NextBits());
}
