/*
 * Plays keyframe clips on scene objects and checks the pose, the playing state and the events that
 * come out. A clip holds curves, sprite keys and events; an Animation component on an object holds
 * clips and moves one of them through time. The tests drive that time in three ways: by sampling a
 * clip directly, by calling Advance by hand, or by letting the scene run whole frames. The scene
 * is opened before any object is created, and two small components pick up the events, tints and
 * sprites that a clip sends out.
 */
#include "engine/fx/Animation.h"

#include "engine/fx/AnimationClip.h"
#include "engine/render/Sprite.h"
#include "support/engine/EffectScene.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Engine;

namespace {

// A straight line through (0, 0) and (length, length).
Curve Ramp(float length)
{
    // The tangents of 1 at both keys keep the line straight, so the value equals the clip time:
    // 1.25 s into Ramp(2) gives 1.25. The last key also gives the clip its length.
    return Curve({{0, 0, 1, 1}, {length, length, 1, 1}});
}

// Counts the events that reach the object, by handler name.
class EventLog : public Component, public AnimationEventReceiver {
public:
    // The key is the handler with its parameter joined on, so OnPopped sent with "!" is counted as
    // "OnPopped!". Looking up a key that was not counted gives 0, so a missing event shows as a
    // plain wrong number.
    void OnAnimationEvent(const AnimationEvent& event) override { ++counts[event.handler + event.parameter]; }
    std::map<std::string, int> counts;
};

// A tinted picture that a clip can re-sprite.
class TestSpriteRenderer : public Renderer, public SpriteTarget {
public:
    void Draw(DrawContext&) override {}
    Engine::Color Color() const override { return tint; }
    void SetColor(Engine::Color color) override { tint = color; }
    // Keeps the bare pointer, so a test compares sprites by address and has to keep them in place
    // while the clip can show them.
    void ShowAnimatedSprite(const Sprite* shown) override { sprite = shown; }
    Engine::Color tint;
    const Sprite* sprite = nullptr;
};

// Turns automatic playing off before the clip goes in, so that time starts to run at the test's
// own call to Play.
Animation& MakeAnimation(Object& object, std::shared_ptr<const AnimationClip> clip)
{
    auto& animation = object.AddComponent<Animation>();
    animation.SetPlayAutomatically(false);
    animation.AddClip(std::move(clip));
    return animation;
}

} // namespace

TEST(AnimationClip, SamplesAtTheTimeThatItsWrapModeGives)
{
    // The clip is 2 s long and its x equals its time. Loop at 5.25 s has two passes behind it,
    // 5.25 - 4 = 1.25. PingPong repeats after 4 s, there and back: 2.5 s is half a second into the
    // way back, 2 - 0.5 = 1.5, and 4.5 s is 0.5 again. Once and ClampForever both hold the last
    // pose, but Once reports that it has ended while ClampForever goes on playing.
    const struct {
        WrapMode mode;
        double elapsed;
        float x;
        bool playing;
    } cases[] = {
        {WrapMode::Once, 0.5, 0.5f, true},     {WrapMode::Once, 2.5, 2, false},
        {WrapMode::Loop, 2.5, 0.5f, true},     {WrapMode::Loop, 5.25, 1.25f, true},
        {WrapMode::PingPong, 1.5, 1.5f, true}, {WrapMode::PingPong, 2.5, 1.5f, true},
        {WrapMode::PingPong, 4.5, 0.5f, true}, {WrapMode::ClampForever, 3, 2, true},
    };
    for (const auto& [mode, elapsed, x, playing] : cases) {
        EngineTest::EffectScene scene;
        auto clip = std::make_shared<AnimationClip>("slide", mode);
        clip->AddCurve("", AnimatedProperty::PositionX, Ramp(2));
        EXPECT_FLOAT_EQ(clip->Length(), 2);
        Object& object = Object::Create("Slider");
        Animation& animation = MakeAnimation(object, clip);
        ASSERT_TRUE(animation.Play("slide"));
        // In steps of a quarter second, the last one shorter where the time asks for it.
        for (double played = 0; played < elapsed;) {
            // Quarters and their sums are exact in binary, so played meets elapsed exactly and the
            // loop does not add a tiny extra step.
            const double step = std::min(0.25, elapsed - played);
            animation.Advance(static_cast<float>(step));
            played += step;
        }
        EXPECT_NEAR(object.LocalPosition().x, x, 1e-4f) << static_cast<int>(mode) << " at " << elapsed;
        EXPECT_EQ(animation.IsPlaying(), playing) << static_cast<int>(mode) << " at " << elapsed;
    }
}

TEST(AnimationClip, AnimatesChildrenByPathTheirTintSpriteAndActivation)
{
    EngineTest::EffectScene scene;
    Sprite closed{.name = "closed"};
    Sprite open{.name = "open"};
    auto clip = std::make_shared<AnimationClip>("open");
    // Paths start below the sampled object and go down by child name, so "Lid/Shine" is the Shine
    // under the Lid under the box. The sprite keys are given with the later one first: the clip
    // must show closed before 0.5 s whatever order they came in.
    clip->AddCurve("Lid", AnimatedProperty::Rotation, Curve::Linear(0, 90))
        .AddCurve("Lid", AnimatedProperty::ScaleY, Curve::Linear(1, 2))
        .AddCurve("Lid/Shine", AnimatedProperty::ColorA, Curve::Linear(0, 1))
        .AddCurve("Lid/Shine", AnimatedProperty::Active, Curve({{0, 0}, {0.5f, 1}}))
        .AddSprites("Lid", {{0.5f, &open}, {0, &closed}});

    Object& box = Object::Create("Box");
    Object& lid = Object::Create("Lid", &box);
    Object& shine = Object::Create("Shine", &lid);
    auto& lidPicture = lid.AddComponent<TestSpriteRenderer>();
    auto& shinePicture = shine.AddComponent<TestSpriteRenderer>();
    // Four different channels, so that a curve on the alpha alone would show if it overwrote a
    // neighbour.
    shinePicture.tint = Color{0.2f, 0.4f, 0.6f, 1};

    const struct {
        float time;
        float rotation, scaleY, alpha;
        bool shineShown;
        const Sprite* sprite;
    } steps[] = {
        {0, 0, 1, 0, false, &closed},
        {0.25f, 22.5f, 1.25f, 0.25f, false, &closed},
        {0.75f, 67.5f, 1.75f, 0.75f, true, &open},
    };
    for (const auto& step : steps) {
        // Samples without an Animation component. At 0.25 s the Shine is still inactive, yet its
        // alpha has to be 0.25: a hidden child is found and posed like a visible one.
        clip->Sample(box, step.time);
        EXPECT_NEAR(lid.LocalRotation(), step.rotation, 1e-3f) << step.time;
        EXPECT_NEAR(lid.LocalScale().y, step.scaleY, 1e-4f) << step.time;
        EXPECT_NEAR(shinePicture.tint.a, step.alpha, 1e-4f) << step.time;
        EXPECT_FLOAT_EQ(shinePicture.tint.g, 0.4f) << "the other channels stay";
        EXPECT_EQ(shine.ActiveSelf(), step.shineShown) << step.time;
        EXPECT_EQ(lidPicture.sprite, step.sprite) << step.time;
    }
}

TEST(AnimationClip, EventsFireOncePerPass)
{
    // Events at 0, 0.5 and 1 s. Loop passes the start at 0, 1 and 2 s, the middle at 0.5, 1.5 and
    // 2.5 s and the end at 1 and 2 s: 3, 3, 2. PingPong meets the end once, at 1 s, and the middle
    // on both ways: 2, 3, 1. The last middle event lies exactly where the final step stops, so a
    // step has to include its own end.
    const struct {
        WrapMode mode;
        std::vector<float> steps;
        int atStart, atMiddle, atEnd;
    } cases[] = {
        // Through a one-second clip for 2.5 s in quarters, and the same at one go; a ping-pong comes back to its
        // start at 2 s.
        {WrapMode::Once, std::vector<float>(10, 0.25f), 1, 1, 1},
        {WrapMode::ClampForever, std::vector<float>(10, 0.25f), 1, 1, 1},
        {WrapMode::Loop, std::vector<float>(10, 0.25f), 3, 3, 2},
        {WrapMode::Loop, {2.5f}, 3, 3, 2},
        {WrapMode::PingPong, std::vector<float>(10, 0.25f), 2, 3, 1},
        {WrapMode::PingPong, {2.5f}, 2, 3, 1},
    };
    for (const auto& [mode, steps, atStart, atMiddle, atEnd] : cases) {
        EngineTest::EffectScene scene;
        auto clip = std::make_shared<AnimationClip>("pulse", mode);
        // This curve runs from 0 to 1 s and so makes the clip one second long.
        clip->AddCurve("", AnimatedProperty::ScaleX, Curve::Linear(1, 2));
        // Added from last to first, so the counts also hold for events that do not arrive in time
        // order.
        clip->AddEvent(1, "OnEnd").AddEvent(0.5f, "OnMiddle").AddEvent(0, "OnStart");
        Object& object = Object::Create("Pulse");
        auto& log = object.AddComponent<EventLog>();
        Animation& animation = MakeAnimation(object, clip);
        // Without a name, Play takes the one clip that was added.
        animation.Play();
        for (const float step : steps)
            animation.Advance(step);
        const std::string label = std::to_string(static_cast<int>(mode)) + " in " + std::to_string(steps.size());
        EXPECT_EQ(log.counts["OnStart"], atStart) << label;
        EXPECT_EQ(log.counts["OnMiddle"], atMiddle) << label;
        EXPECT_EQ(log.counts["OnEnd"], atEnd) << label;
    }
}

TEST(Animation, PlaysByNameStopsAndKnowsItsClipLengths)
{
    EngineTest::EffectScene scene;
    auto idle = std::make_shared<AnimationClip>("idle", WrapMode::Loop);
    idle->AddCurve("", AnimatedProperty::PositionY, Curve::Linear(0, 1));
    auto pop = std::make_shared<AnimationClip>("pop");
    // The event sits on the very last moment of the clip, where a Once clip stops, and must still
    // fire.
    pop->AddCurve("", AnimatedProperty::ScaleX, Ramp(0.4f)).AddEvent(0.4f, "OnPopped", "!");

    Object& object = Object::Create("Star");
    // Hidden during set-up, because showing the object is what starts the first clip; the clips
    // have to be in place by then.
    object.SetActive(false);
    auto& log = object.AddComponent<EventLog>();
    auto& animation = object.AddComponent<Animation>();
    animation.AddClip(idle);
    animation.AddClip(pop);
    object.SetActive(true); // plays the first clip by itself
    EXPECT_TRUE(animation.IsPlaying("idle"));

    EXPECT_EQ(animation.ClipLength("pop"), 0.4f);
    EXPECT_EQ(animation.ClipLength("idle"), 1.0f);
    // An unknown name gives no value at all, which a caller can tell from a clip of length 0.
    EXPECT_EQ(animation.ClipLength("missing"), std::nullopt);
    // A Play that fails must leave the running clip alone, so idle is checked again after it.
    EXPECT_FALSE(animation.Play("missing"));
    EXPECT_TRUE(animation.IsPlaying("idle"));

    // The world plays it on in its animation phase.
    scene.Frames(5, 0.1f);
    EXPECT_NEAR(object.LocalPosition().y, 0.5f, 1e-4f);

    ASSERT_TRUE(animation.Play("pop"));
    EXPECT_FLOAT_EQ(object.LocalScale().x, 0) << "the first pose comes at once";
    // Half a second takes the 0.4 s clip past its end: it stops, holds its last value and has
    // fired its event once.
    scene.Frames(5, 0.1f);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(object.LocalScale().x, 0.4f);
    EXPECT_EQ(log.counts["OnPopped!"], 1);

    // Idle was at 0.5 s when pop took over. Ending at 0.2 after two frames shows that Play starts
    // a clip over and does not resume it; the two frames after Stop add nothing.
    animation.Play("idle");
    scene.Frames(2, 0.1f);
    animation.Stop();
    scene.Frames(2, 0.1f);
    EXPECT_NEAR(object.LocalPosition().y, 0.2f, 1e-4f) << "a stopped clip leaves the pose";
}

TEST(Animation, RunsOnRealTimeWhenAsked)
{
    EngineTest::EffectScene scene;
    auto clip = std::make_shared<AnimationClip>("slide", WrapMode::ClampForever);
    clip->AddCurve("", AnimatedProperty::PositionX, Ramp(10));
    Object& scaled = Object::Create("Scaled");
    Object& real = Object::Create("Real");
    // Both objects share one clip. The time played belongs to each Animation, so one can stand
    // still while the other moves on.
    MakeAnimation(scaled, clip).Play();
    Animation& realAnimation = MakeAnimation(real, clip);
    realAnimation.SetUnscaledTime(true);
    realAnimation.Play();

    // With the scale at 0, scaled time stands still while the four frames still bring 0.4 s of
    // real time.
    Time::SetTimeScale(0);
    scene.Frames(4, 0.1f);
    EXPECT_FLOAT_EQ(scaled.LocalPosition().x, 0);
    EXPECT_NEAR(real.LocalPosition().x, 0.4f, 1e-5f);
}
