/*
 * Checks the flights that a collect manager launches from a start point to an end point, with or
 * without an object to carry. A flight is a child of the manager: it waits, moves along its curves
 * and reports its landing through a callback. The tests note the clock inside the callbacks and
 * compare the times afterwards, with slack for whole frames.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/ui/CollectManager.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"

#include <gtest/gtest.h>

namespace ZorvFrame {
namespace {

using Engine::Object;

struct CollectRig {
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    // Declared last, since members are built in order and the manager's object needs the world to
    // be there first.
    CollectManager& manager = Object::Create("Collect").AddComponent<CollectManager>();

    // Gives null unless exactly one flight exists, so a test that asserts on the result also
    // checks the count.
    Collectable* Only() const
    {
        std::vector<Collectable*> flights;
        manager.Owner().GetComponentsInChildren(flights);
        return flights.size() == 1 ? flights.front() : nullptr;
    }
};

TEST(CollectManager, PopsWaitsFliesAndLandsOnce)
{
    CollectRig rig;
    EXPECT_FLOAT_EQ(rig.manager.Owner().Position().z, CollectManager::DEFAULT_DEPTH);
    double started = -1;
    double finished = -1;
    int finishes = 0;
    rig.manager.DelayedCollect(
        nullptr, {1, 2}, {6, 9}, 0.5f, [&] { finished = Engine::Time::Now(), ++finishes; }, 0.3f,
        [&] { started = Engine::Time::Now(); });
    Collectable* flight = rig.Only();
    ASSERT_NE(flight, nullptr);
    EXPECT_FLOAT_EQ(flight->Owner().LocalScale().x, 0);

    // The middle of the path lies between two units below and half a unit above the start.
    const float middle = flight->CurveY().Evaluate(0.2f);
    EXPECT_GE(middle, 2 - 2.0f);
    EXPECT_LE(middle, 2 + 0.5f);
    EXPECT_FLOAT_EQ(flight->CurveX().Evaluate(0.45f), 6);

    rig.world.Play(0.21f);
    EXPECT_NEAR(flight->Owner().LocalScale().x, 0.55f, 0.01f);
    EXPECT_FLOAT_EQ(flight->Owner().LocalRotation(), 0);
    rig.world.Play(2);
    EXPECT_NEAR(started, 0.5, 0.04);
    // The flight itself takes between 0.5 / 0.9 = 0.556 s and 0.5 / 0.8 = 0.625 s, and the margins
    // allow for frame steps.
    EXPECT_GE(finished - started, 0.5 / 0.9 - 0.02);
    EXPECT_LE(finished - started, 0.5 / 0.8 + 0.05);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(rig.manager.IsEmpty());
    // The flight is still read after landing, so its object has to be switched off rather than
    // destroyed.
    EXPECT_FALSE(flight->Owner().ActiveInHierarchy());
}

TEST(CollectManager, ANoDelayFlightStillWaitsAndEndsWhereItStartsWhenSentNowhere)
{
    CollectRig rig;
    double started = -1;
    double finished = -1;
    rig.manager.Collect(
        nullptr, {3, 3}, {3, 3}, 1, [&] { finished = Engine::Time::Now(); }, nullptr);
    Collectable* flight = rig.Only();
    ASSERT_NE(flight, nullptr);
    Engine::Vec3 last{0};
    // The 3 s limit ends the loop if the flight never lands. The position is noted before each
    // frame, so the last one kept dates from before the landing frame.
    while (finished < 0 && Engine::Time::Now() < 3) {
        if (started < 0 && flight->Delay() == 0 && flight->IsStepping())
            started = Engine::Time::Now();
        last = flight->Owner().LocalPosition();
        rig.world.Frame();
    }
    EXPECT_NEAR(started, 0.3, 0.04);
    // Even without a delay of its own the flight waits 0.3 s, so it cannot land before about 0.84
    // s.
    EXPECT_GE(finished, 0.3 + 0.5 / 0.9 - 0.02);
    EXPECT_NEAR(last.x, 3, 1e-4);
    EXPECT_NEAR(last.y, 3, 1e-4);
}

TEST(CollectManager, CarriesAnObjectAndHandsItOver)
{
    CollectRig rig;
    Object& coin = Object::Create("Coin");
    Object* landed = nullptr;
    rig.manager.Collect(coin, {0, 0, 0}, {4, -4}, [&](Object& object) { landed = &object; });
    EXPECT_TRUE(coin.IsChildOf(rig.manager.Owner()));
    rig.world.Play(2);
    EXPECT_EQ(landed, &coin);
    // While it flies the coin is a child of the manager. Landing must release it again and leave
    // it at the target.
    EXPECT_EQ(coin.Parent(), nullptr);
    EXPECT_NEAR(coin.Position().x, 4, 1e-4);
}

} // namespace
} // namespace ZorvFrame
