/*
 * Samples EaseAt directly, with no world or tween, and compares it with tabulated values and with
 * properties the curves must keep: fixed ends, symmetry between the in and out forms, and no
 * jumps. The last test passes the optional third argument, which sets the overshoot of the back
 * ease.
 */
#include "engine/core/Enum.h"
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Ease, ValuesAtKeyPoints)
{
    // The expected values are those at t = 0.25 and t = 0.5; InQuad, for example, gives 0.25 *
    // 0.25 = 0.0625 and 0.25.
    const struct {
        Ease ease;
        float quarter;
        float half;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InSine, 0.07612f, 0.29289f},
        {Ease::OutSine, 0.38268f, 0.70711f},
        {Ease::InOutSine, 0.14645f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InQuart, 0.00390625f, 0.0625f},
        {Ease::OutQuart, 0.68359f, 0.9375f},
        {Ease::InOutQuart, 0.03125f, 0.5f},
        {Ease::InQuint, 0.00097656f, 0.03125f},
        {Ease::OutQuint, 0.76270f, 0.96875f},
        {Ease::InOutQuint, 0.015625f, 0.5f},
        {Ease::InExpo, 0.00552f, 0.03125f},
        {Ease::OutExpo, 0.82322f, 0.96875f},
        {Ease::InOutExpo, 0.015625f, 0.5f},
        {Ease::InCirc, 0.03175f, 0.13397f},
        {Ease::OutCirc, 0.66144f, 0.86603f},
        {Ease::InOutCirc, 0.06699f, 0.5f},
        {Ease::InBack, -0.06413f, -0.08770f},
        {Ease::OutBack, 0.81741f, 1.08770f},
        {Ease::InOutBack, -0.09968f, 0.5f},
        {Ease::InElastic, -0.00552f, -0.01563f},
        {Ease::OutElastic, 0.91161f, 1.01563f},
        {Ease::InOutElastic, -0.00781f, 0.5f},
        {Ease::InBounce, 0.02734f, 0.23438f},
        {Ease::OutBounce, 0.47266f, 0.76563f},
        {Ease::InOutBounce, 0.11719f, 0.5f},
    };
    for (const auto& [ease, quarter, half] : cases) {
        // The ends must be met closely even by the exponential eases, where a bare 2^(10(t - 1))
        // would still be about 0.00098 at t = 0.
        EXPECT_NEAR(EaseAt(ease, 0), 0, 1e-5f) << EnumName(ease);
        EXPECT_NEAR(EaseAt(ease, 1), 1, 1e-5f) << EnumName(ease);
        EXPECT_NEAR(EaseAt(ease, 0.25f), quarter, 1e-4f) << EnumName(ease);
        EXPECT_NEAR(EaseAt(ease, 0.5f), half, 1e-4f) << EnumName(ease);
    }
}

TEST(Ease, InIsOutTurnedAboutTheCentre)
{
    const Ease pairs[][2] = {{Ease::InQuad, Ease::OutQuad},     {Ease::InBack, Ease::OutBack},
                             {Ease::InBounce, Ease::OutBounce}, {Ease::InElastic, Ease::OutElastic},
                             {Ease::InExpo, Ease::OutExpo},     {Ease::InCirc, Ease::OutCirc}};
    for (const auto& pair : pairs) {
        // InQuad at 0.25 is 0.0625, and OutQuad at 0.75 is 0.9375, which is 1 - 0.0625.
        for (float t = 0; t <= 1; t += 0.05f)
            EXPECT_NEAR(EaseAt(pair[0], t), 1 - EaseAt(pair[1], 1 - t), 1e-5f) << EnumName(pair[0]) << " at " << t;
    }
}

TEST(Ease, BounceIsContinuousAtItsBreaks)
{
    // The samples lie 2e-4 apart, so the tolerance allows a slope of up to 10 but shows up a real
    // jump where two arcs meet.
    for (const float at : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f})
        EXPECT_NEAR(EaseAt(Ease::OutBounce, at - 1e-4f), EaseAt(Ease::OutBounce, at + 1e-4f), 2e-3f) << at;
}

TEST(Ease, OvershootSetsHowFarBackGoes)
{
    EXPECT_NEAR(EaseAt(Ease::OutBack, 0.5f, 0), 0.875f, 1e-5f); // no overshoot is a plain cubic
    // By the usual back formula the larger overshoot gives about 1.16 here, against about 1.08 for
    // the default.
    EXPECT_GT(EaseAt(Ease::OutBack, 0.7f, 3), EaseAt(Ease::OutBack, 0.7f));
}
