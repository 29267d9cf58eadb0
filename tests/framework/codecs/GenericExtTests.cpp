/*
 * Checks GenericExt::Shuffle, which draws from the shared Random::Game(), by seeding it and
 * replaying the same draws by hand.
 */
#include "framework/codecs/GenericExt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace ZorvFrame;

TEST(GenericExt, ShuffleMakesCountSwapsOfTwoDrawnPositions)
{
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> expected = list;

    Random replay(2024);
    for (int i = 0; i < 10; ++i) {
        // Two statements keep the draw order fixed, first position before second. As arguments of
        // one call their order would be unspecified. The upper bound is exclusive: 10 is no index
        // of this list.
        const int a = replay.Range(0, 10);
        const int b = replay.Range(0, 10);
        std::swap(expected[a], expected[b]);
    }
    Random::Game().Seed(2024);
    GenericExt::Shuffle(list);
    EXPECT_EQ(list, expected);
    // Exactly 2 * count draws were made.
    EXPECT_EQ(Random::Game().NextBits(), replay.NextBits());
}

TEST(GenericExt, ShuffleKeepsTheElements)
{
    Random::Game().Seed(5);
    std::vector<std::string> list = {"a", "b", "c", "d", "e"};
    GenericExt::Shuffle(list);
    std::vector<std::string> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d", "e"}));

    std::vector<int> empty;
    GenericExt::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}
