#include "engine/scene/Time.h"
#include "framework/ui/Tweener.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"

#include <gtest/gtest.h>

namespace ZorvFrame::UI {
namespace {

using Engine::Object;

TEST(Tweener, DelayThenOnePassWithOneFinish)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Object& object = Object::Create("Star");
    ScaleTweener* tweener = ScaleTweener::Begin(object, 1, Engine::Vec3(2));
    tweener->m_delay = 0.5f;
    int finished = 0;
    tweener->AddOnFinished([&] { ++finished; });
    world.Play(0.45f);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1);
    world.Play(0.55f);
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
    EXPECT_NEAR(tweener->TweenFactor(), 0.8f, 0.03f);
    EXPECT_EQ(tweener->direction(), Tween::PlayDirection::Reverse);

    Object& other = Object::Create("Other");
    AlphaTweener::Begin(other, 0, 0);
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
    EXPECT_NEAR(Tweener::BounceLogic(0.363635f), 1, 1e-3f);
    EXPECT_NEAR(Tweener::BounceLogic(0.363637f), 1, 1e-3f);
    EXPECT_NEAR(Tweener::BounceLogic(1), 1, 1e-3f);
}

} // namespace
} // namespace ZorvFrame::UI
