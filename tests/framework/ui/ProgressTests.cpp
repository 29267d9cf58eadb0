/*
 * Checks that a progress bar and a number counter run from one value to another in simulated time.
 * Each test sets a value with a duration, samples it halfway and again after the end.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/Progress.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"

#include <gtest/gtest.h>

namespace ZorvFrame::UI {
namespace {

using Engine::Object;

TEST(ProgressBar, JumpsFirstThenMovesAndNeverOverfills)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Object& canvas = Object::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Object& bar = Object::Create("Bar", &canvas);
    Object& fill = Object::Create("Fill", &bar);
    fill.AddComponent<Engine::UIImage>();
    auto& progress = bar.AddComponent<ProgressBar>();
    // The first value is taken at once in spite of its duration of 1, as there is nothing yet to
    // move from.
    progress.SetValue(0.5f, 1);
    EXPECT_FLOAT_EQ(progress.Value(), 0.5f);
    EXPECT_FALSE(progress.IsProgressing());
    progress.SetValue(1.0f, 1);
    world.Play(0.5f);
    // Halfway from 0.5 to 1 is 0.75.
    EXPECT_NEAR(progress.Value(), 0.75f, 0.02f);
    world.Play(0.6f);
    EXPECT_FLOAT_EQ(progress.Value(), 1);
    EXPECT_FALSE(progress.IsProgressing());
    // Setting the value already shown must not start a new run.
    progress.SetValue(1.0f, 1);
    EXPECT_FALSE(progress.IsProgressing());
}

TEST(ProgressivePoint, CountsDownWithGroupedDigits)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Object& canvas = Object::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Object& counter = Object::Create("Coins", &canvas);
    auto& label = counter.AddComponent<Engine::Label>();
    auto& point = counter.AddComponent<ProgressivePoint>();
    point.SetValue(100, 40, 1);
    EXPECT_EQ(label.Text(), "100");
    world.Play(0.5f);
    // Half of the way from 100 down to 40 is 100 - 30 = 70, and the tolerance covers frame steps
    // and rounding.
    EXPECT_NEAR(point.Value(), 70, 2);
    world.Play(0.55f);
    EXPECT_EQ(point.Value(), 40);
    EXPECT_EQ(label.Text(), "40");
    point.InitValue(12345);
    EXPECT_EQ(label.Text(), "12,345");
}

} // namespace
} // namespace ZorvFrame::UI
