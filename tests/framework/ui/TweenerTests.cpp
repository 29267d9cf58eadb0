/*
 * Checks the tweeners and the tilt helper against simulated time. Begin attaches a tweener to an
 * object or takes up a fitting one, its fields are adjusted before the first frame, and the world
 * then steps it until it disables itself. Expected values follow from the share of the duration
 * that has passed.
 */
#include "engine/scene/Time.h"
#include "engine/ui/Accelerometer.h"
#include "framework/ui/Tweener.h"
#include "framework/ui/UIHelpers.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ZorvFrame::UI {
namespace {

using Engine::Object;

TEST(Tweener, DelayThenOnePassWithOneFinish)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Object& object = Object::Create("Star");
    ScaleTweener* tweener = ScaleTweener::Begin(object, 1, Engine::Vec3(2));
    // The delay is set after Begin and still holds, because no frame has run yet.
    tweener->m_delay = 0.5f;
    int finished = 0;
    tweener->AddOnFinished([&] { ++finished; });
    world.Play(0.45f);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1);
    world.Play(0.55f);
    // At 1.0 s in all, the pass is 0.5 s old after its delay, so the scale is halfway from 1 to 2.
    EXPECT_NEAR(object.LocalScale().x, 1.5f, 0.05f);
    EXPECT_EQ(finished, 0);
    world.Play(0.55f);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tweener->Enabled());

    // Real time goes on while the game's time stands still.
    tweener = ScaleTweener::Begin(object, 1, Engine::Vec3(3));
    Engine::Time::SetTimeScale(0);
    world.Frames(30);
    // The time scale is global, so it is put back before anything else runs.
    Engine::Time::SetTimeScale(1);
    EXPECT_GT(object.LocalScale().x, 2.3f);
}

TEST(Tweener, PingPongTurnsBackAndZeroLengthEndsAtOnce)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Object& object = Object::Create("Arrow");
    PositionTweener* tweener = PositionTweener::Begin(object, 1, {10, 0, 0});
    tweener->m_loopStyle = Tween::LoopStyle::PingPong;
    world.Frame();
    world.Play(1.2f);
    // After 1.2 passes of 1 s the factor has reached 1 and come back by 0.2, which gives 0.8.
    EXPECT_NEAR(tweener->TweenFactor(), 0.8f, 0.03f);
    EXPECT_EQ(tweener->direction(), Tween::PlayDirection::Reverse);

    Object& other = Object::Create("Other");
    AlphaTweener::Begin(other, 0, 0);
    // No frame runs between Begin and this check, so a zero duration has to finish inside Begin
    // itself.
    EXPECT_FALSE(other.GetComponent<AlphaTweener>()->Enabled());

    // Begin takes a group-0 tweener, and adds one when the only one belongs to a group.
    object.GetComponent<PositionTweener>()->m_tweenGroup = 2;
    PositionTweener::Begin(object, 1, {0, 0, 0});
    int count = 0;
    for (const auto& component : object.Components())
        count += dynamic_cast<PositionTweener*>(component.get()) ? 1 : 0;
    EXPECT_EQ(count, 2);
}

TEST(Tweener, TheBounceCurveIsContinuous)
{
    // The two samples straddle 4/11 = 0.363636..., so a jump between the pieces of the curve would
    // make one of them miss 1.
    EXPECT_NEAR(Tweener::BounceLogic(0.363635f), 1, 1e-3f);
    EXPECT_NEAR(Tweener::BounceLogic(0.363637f), 1, 1e-3f);
    EXPECT_NEAR(Tweener::BounceLogic(1), 1, 1e-3f);
}

} // namespace
} // namespace ZorvFrame::UI

namespace ZorvFrame::UI {
namespace {

TEST(TransformTweener, CarriesItsObjectToTheTargetTheShortWayAndStaysWithIt)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Engine::Object& target = Engine::Object::Create("Target");
    target.SetPosition({10, 0, 0});
    target.SetLocalScale(3);
    target.SetRotation(350);
    Engine::Object& mover = Engine::Object::Create("Mover");
    mover.SetRotation(10);
    auto* tweener = TransformTweener::Begin(mover, 1, &target);
    tweener->m_parentWhenFinished = true;
    // Makes the tweener follow the game's time instead of real time.
    tweener->m_ignoreTimeScale = false;
    world.Play(0.5f);
    EXPECT_NEAR(mover.Position().x, 5, 0.2f);
    EXPECT_NEAR(mover.LocalScale().x, 2, 0.05f);
    // From 10 to 350 the short way is 20 degrees back through 0, so halfway is 0, where the long
    // way would give 180. The remainder turns a reading such as 359.8 into -0.2.
    EXPECT_NEAR(std::remainder(mover.Rotation(), 360.0f), 0, 0.5f);
    EXPECT_EQ(mover.Parent(), nullptr);
    world.Play(0.6f);
    // The target is scaled by 3, so becoming its child must keep the world position for this to
    // remain 10.
    EXPECT_NEAR(mover.Position().x, 10, 1e-4);
    EXPECT_EQ(mover.Parent(), &target);
    EXPECT_FALSE(tweener->Enabled());
}

TEST(MobileTilter, StaysStillWithoutASensorAndLeansWithOne)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Engine::Object& card = Engine::Object::Create("Card");
    auto& tilter = card.AddComponent<MobileTilter>();
    world.Play(1);
    EXPECT_FLOAT_EQ(card.LocalRotation(), 0);
    EXPECT_FLOAT_EQ(card.LocalScale().y, 1);

    // The sensor is current only from here to the end of the scope, so the checks above ran
    // without it.
    Engine::ScopedCurrent<Engine::Accelerometer, Engine::FixedAccelerometer> sensor;
    sensor->SetReading({0, 0.5f, 0});
    world.Play(2);
    // Half a gravity along the screen leans it back by half the largest angle.
    EXPECT_NEAR(tilter.CurrentAngles().x, -10, 0.2f);
    // The lean shows as a shortened height: the cosine of 10 degrees is about 0.985.
    EXPECT_NEAR(card.LocalScale().y, std::cos(glm::radians(10.0f)), 1e-3f);
    tilter.Reset();
    // No frame runs after the reset, so the angles must return to zero at once, although the
    // sensor's reading is unchanged.
    EXPECT_NEAR(tilter.CurrentAngles().x, 0, 1e-4f);
}

} // namespace
} // namespace ZorvFrame::UI
