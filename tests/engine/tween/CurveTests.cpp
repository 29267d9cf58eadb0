#include "engine/tween/Curve.h"

#include <gtest/gtest.h>

using namespace Engine;

// A flight's height: flat from the start to the end, with a smooth rise put in between afterwards.
TEST(Curve, AKeyAddedLaterIsPassedSmoothly)
{
    Curve height({{0, 1, 0, 0}, {0.5f, 3, 0, 0}});
    const size_t index = height.AddKey({0.2f, 0.5f, 0, 0});
    EXPECT_EQ(index, 1);
    height.SmoothTangents(index);
    EXPECT_FLOAT_EQ(height.Keys()[1].outTangent, (3 - 1) / 0.5f);
    EXPECT_FLOAT_EQ(height.Evaluate(0.2f), 0.5f);
    // No kink: the slope just before the key is the slope just after it.
    const float before = (height.Evaluate(0.2f) - height.Evaluate(0.1999f)) / 0.0001f;
    const float after = (height.Evaluate(0.2001f) - height.Evaluate(0.2f)) / 0.0001f;
    EXPECT_NEAR(before, after, 0.05f);
    EXPECT_FLOAT_EQ(height.Evaluate(0.7f), 3);
}
