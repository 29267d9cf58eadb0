#include "engine/scene/Time.h"
#include "engine/text/TextRenderer.h"
#include "framework/ui/Floating.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"

#include <gtest/gtest.h>

namespace ZorvFrame::UI {
namespace {

using Engine::Object;

struct DigitRig {
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    FloatingDigitDriver& driver = Object::Create("Digits").AddComponent<FloatingDigitDriver>();

    DigitRig() { driver.OnInitialize(); }
};

TEST(FloatingDigit, SlamsDownStaysFadesRisesAndIsPooled)
{
    DigitRig rig;
    FloatingDigit* digit = rig.driver.Activate({3, 4, 0}, 12345, {1, 0, 0, 0.2f}, 1);
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->ValueText()->Text(), "12345");
    EXPECT_FLOAT_EQ(digit->ValueText()->Color().a, 1);
    EXPECT_FLOAT_EQ(digit->Owner().LocalScale().x, 4);

    // On its way down it dips below its size, then rests at it.
    float smallest = 4;
    while (Engine::Time::Now() < 0.25)
        rig.world.Frame(), smallest = std::min(smallest, digit->Owner().LocalScale().x);
    EXPECT_NEAR(smallest, 0.7f, 0.05f);
    rig.world.Play(0.05f);
    EXPECT_FLOAT_EQ(digit->Owner().LocalScale().x, 1);

    rig.world.Play(0.42f); // 0.72 s: still and whole
    EXPECT_FLOAT_EQ(digit->ValueText()->Color().a, 1);
    EXPECT_FLOAT_EQ(digit->Owner().LocalPosition().y, 4);

    rig.world.Play(0.25f); // 0.97 s: half way out, and rising
    EXPECT_NEAR(digit->ValueText()->Color().a, 0.5f, 0.1f);
    EXPECT_GT(digit->Owner().LocalPosition().y, 4.3f);
    EXPECT_TRUE(digit->Owner().ActiveSelf());

    rig.world.Play(0.32f); // 1.29 s: gone to the pool, and handed out again before a new one is made
    EXPECT_FALSE(digit->Owner().ActiveSelf());
    EXPECT_EQ(rig.driver.ActiveCount(), 0U);
    EXPECT_EQ(rig.driver.Activate({0, 0, 0}, "x2", Engine::Color::WHITE, 2), digit);
    EXPECT_EQ(digit->ValueText()->Text(), "x2");
    EXPECT_FLOAT_EQ(digit->Owner().LocalScale().x, 8);
}

TEST(FloatingDriver, ConvertsOnlyWithBothCameras)
{
    DigitRig rig;
    EXPECT_EQ(FloatingDigitDriver::WorldToScreenPosition({1, 2, 3}), Engine::Vec3(0));
}

} // namespace
} // namespace ZorvFrame::UI
