/*
 * Starts tweens on an object, a component or a plain value, plays the virtual clock and checks
 * both the written value and what the handle and the Tweens functions report. Several tests run a
 * table of cases over one shared piece, so each case first puts the piece back or relies on the
 * previous one having restored it. Callbacks report through counters or a text journal captured by
 * reference, and the tests finish or kill those tweens before the captured locals go away.
 */
#include "engine/core/Enum.h"
#include "engine/scene/Object.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTestWorld.h"
#include "support/engine/TintRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    TweenTestWorld world;
    Object& piece = Object::Create("piece");
};

// What ran, in order, as one line: "start update complete kill".
struct Journal {
    std::string text;
    // The space goes in front of later words only, so the text can be compared with the expected
    // line exactly.
    void Add(const char* word) { text += text.empty() ? word : std::string(" ") + word; }
};

} // namespace

TEST_F(TweenTest, MoveReachesItsEndOnTimeAndForgetsItself)
{
    TweenHandle tween = Tween(piece).Move({10, 4, 0}, 1).Ease(Ease::Linear);
    EXPECT_TRUE(tween.IsActive());
    world.Play(0.5f);
    EXPECT_NEAR(piece.Position().x, 5, 1e-3f);
    EXPECT_NEAR(piece.Position().y, 2, 1e-3f);
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-3f);
    // The clock runs to 1.1, past the end. The last value must then be exactly the target, not
    // merely near it, and the finished tween is no longer counted.
    world.Play(0.6f);
    EXPECT_EQ(piece.Position(), Vec3(10, 4, 0));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::Count(piece), 0);
}

TEST_F(TweenTest, SettingsShapeTheTween)
{
    // Each case starts at x = 1 and is read at one time. The start functions capture nothing, so
    // they fit a plain function pointer, and each builder converts to the handle that is returned.
    const struct {
        const char* name;
        TweenHandle (*start)(Object&);
        float at;
        float x;
    } cases[] = {
        {"linear", [](Object& o) { return Tween(o).LocalMoveX(2, 1).Ease(Ease::Linear); }, 0.25f, 1.25f},
        {"out-quad is the default", [](Object& o) { return Tween(o).LocalMoveX(2, 1); }, 0.5f, 1.75f},
        {"delay", [](Object& o) { return Tween(o).LocalMoveX(2, 1).Ease(Ease::Linear).Delay(0.5f); }, 1, 1.5f},
        {"relative", [](Object& o) { return Tween(o).LocalMoveX(2, 1).Ease(Ease::Linear).Relative(); }, 0.5f, 2},
        {"from", [](Object& o) { return Tween(o).LocalMoveX(2, 1).Ease(Ease::Linear).From(); }, 0.25f, 1.75f},
        {"from a value", [](Object& o) { return Tween(o).LocalMoveX(2, 1).Ease(Ease::Linear).From(-2.0f); }, 0.5f, 0},
        {"speed", [](Object& o) { return Tween(o).LocalMoveX(2, 4).Ease(Ease::Linear).SpeedBased(); }, 0.25f, 2},
        {"curve", [](Object& o) { return Tween(o).LocalMoveX(2, 1).Ease(Curve::Linear(0, 0.5f)); }, 1 - 1e-3f, 1.5f},
    };
    // Relative aims at 1 + 2 = 3, so half way is 2. From runs from 2 back to 1, giving 1.75 after
    // a quarter. From(-2) runs from -2 to 2 and crosses 0 at half time. With SpeedBased the 4 is
    // units a second, so the distance of 1 is done in 0.25 seconds.
    for (const auto& [name, start, at, x] : cases) {
        piece.SetLocalPosition({1, 0, 0});
        start(piece);
        world.Play(at);
        EXPECT_NEAR(piece.LocalPosition().x, x, 2e-3f) << name;
        // Several cases are read before their tween ends; left running, it would go on writing x
        // during the next case.
        Tweens::Kill(piece);
    }
}

TEST_F(TweenTest, LoopsRestartYoyoAndAddUp)
{
    // Two loops of one second from 0 to 1. At 3.5 both are over: Restart rests at 1, Yoyo is back
    // at 0, and Incremental has added the second loop to the first and rests at 2.
    const struct {
        LoopType type;
        float at;
        float x;
    } cases[] = {
        {LoopType::Restart, 1.25f, 0.25f}, {LoopType::Restart, 3.5f, 1}, {LoopType::Yoyo, 0.5f, 0.5f},
        {LoopType::Yoyo, 1.25f, 0.75f},    {LoopType::Yoyo, 3.5f, 0},    {LoopType::Incremental, 1.5f, 1.5f},
        {LoopType::Incremental, 3.5f, 2},
    };
    for (const auto& [type, at, x] : cases) {
        piece.SetLocalPosition({0, 0, 0});
        int steps = 0;
        Tween(piece).LocalMoveX(1, 1).Ease(Ease::Linear).Loops(2, type).OnStepComplete([&steps] { ++steps; });
        world.Play(at);
        EXPECT_NEAR(piece.LocalPosition().x, x, 2e-3f) << EnumName(type) << " at " << at;
        // A step completes at each whole second until both loops are done: none at 0.5, one at
        // 1.25, two at 3.5.
        EXPECT_EQ(steps, std::min(static_cast<int>(at), 2)) << EnumName(type) << " at " << at;
        Tweens::Kill(piece);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled)
{
    TweenHandle tween = Tween(piece).LocalMoveX(1, 0.5f).Ease(Ease::Linear).Loops(INFINITE_LOOPS, LoopType::Yoyo);
    world.Play(10.25f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(piece.LocalPosition().x, 0.5f, 2e-3f);
    // 10.25 seconds hold 20.5 loops of half a second. Twenty are complete and the next, a forward
    // one, is half way.
    EXPECT_EQ(tween.CompletedLoops(), 20);
    tween.Complete(); // ends the loop it is in, which runs forward
    EXPECT_EQ(piece.LocalPosition().x, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillAndCompleteRunTheirCallbacks)
{
    // The tween goes from 0 to 4 in one second and is ended at 0.25. A plain kill leaves x at 1,
    // while completing takes it to 4 and adds "complete" before "kill".
    const struct {
        const char* name;
        void (*end)(TweenHandle, Object&);
        const char* journal;
        float x;
    } cases[] = {
        {"runs out", [](TweenHandle, Object&) {}, "start update complete kill", 4},
        {"kill", [](TweenHandle tween, Object&) { tween.Kill(); }, "start update kill", 1},
        {"kill completing", [](TweenHandle tween, Object&) { tween.Kill(true); }, "start update complete kill", 4},
        {"complete", [](TweenHandle tween, Object&) { tween.Complete(); }, "start update complete kill", 4},
        {"kill the target's", [](TweenHandle, Object& o) { Tweens::Kill(o); }, "start update kill", 1},
        {"complete the target's", [](TweenHandle, Object& o) { Tweens::Kill(o, true); }, "start update complete kill",
         4},
    };
    for (const auto& [name, end, journal, x] : cases) {
        piece.SetLocalPosition({0, 0, 0});
        Journal done;
        TweenHandle tween = Tween(piece)
                                .LocalMoveX(4, 1)
                                .Ease(Ease::Linear)
                                .OnStart([&done] { done.Add("start"); })
                                .OnUpdate([&done] {
                                    // Updates come again and again, so just the first one directly
                                    // after the start is written down.
                                    if (done.text == "start")
                                        done.Add("update");
                                })
                                .OnComplete([&done] { done.Add("complete"); })
                                .OnKill([&done] { done.Add("kill"); });
        world.Play(0.25f);
        end(tween, piece);
        // This lets the first case run to its end, and shows in the others that nothing is called
        // again. It also finishes the tween before the journal it refers to goes out of scope.
        world.Play(1);
        EXPECT_EQ(done.text, journal) << name;
        EXPECT_NEAR(piece.LocalPosition().x, x, 1e-3f) << name;
        EXPECT_FALSE(tween.IsActive()) << name;
    }
}

TEST_F(TweenTest, ADestroyedTargetTakesItsTweensSilently)
{
    Object& child = Object::Create("child", &piece);
    auto& tint = child.AddComponent<TintRenderer>();
    int calls = 0;
    const auto count = [&calls] { ++calls; };
    TweenHandle move = Tween(child).Move({5, 0, 0}, 1).OnComplete(count).OnKill(count);
    TweenHandle fade = Tween(tint).Fade(0, 1).OnComplete(count).OnKill(count);
    // The setter counts too, so a write that continued after the destruction would show in the
    // number of calls.
    TweenHandle value = Tween(tint).To([] { return 0.0f; }, [&calls](float) { ++calls; }, 1, 1).OnKill(count);
    piece.Destroy();
    world.Play(1.0f / 60); // destruction waits for the frame's end
    // Counted after the destroying frame, because the value tween may still write during it.
    const int before = calls;
    world.Play(1.0f / 60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(value.IsActive());
    world.Play(1);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, AHandleStaysEmptyWhenItsTweenIsReused)
{
    TweenHandle first = Tween(piece).Scale(2, 0.1f);
    world.Play(0.2f);
    TweenHandle second = Tween(piece).Scale(3, 0.1f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    // The finished tween's handle must not reach the newer tween, even if that one took over its
    // storage.
    first.Kill(true);
    EXPECT_TRUE(second.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStands)
{
    Object& other = Object::Create("other");
    // The scale is static state on Time, and TweenTestWorld calls Time::Reset before and after
    // each test.
    Time::SetTimeScale(0);
    Tween(piece).LocalMoveX(1, 1).Ease(Ease::Linear).Unscaled();
    Tween(other).LocalMoveX(1, 1).Ease(Ease::Linear);
    world.Play(0.5f);
    EXPECT_NEAR(piece.LocalPosition().x, 0.5f, 1e-3f);
    EXPECT_EQ(other.LocalPosition().x, 0);
    Time::SetTimeScale(2);
    // A quarter second at double speed moves the scaled tween by 0.5, while the unscaled one goes
    // on by 0.25 from where it was.
    world.Play(0.25f);
    EXPECT_NEAR(piece.LocalPosition().x, 0.75f, 1e-3f);
    EXPECT_NEAR(other.LocalPosition().x, 0.5f, 1e-3f);
}

TEST_F(TweenTest, PunchesAndShakesEndWhereTheyBegan)
{
    piece.SetLocalPosition({1, 2, 3});
    piece.SetLocalScale(1);
    piece.SetLocalRotation(10);
    // The offset functions subtract the fixed starting values set above, so each case depends on
    // the one before having put the piece back exactly. The strength is the largest offset
    // allowed; for the position shake it is the diagonal of 0.1 on both x and y, about 0.1414.
    const struct {
        const char* name;
        TweenHandle (*start)(Object&);
        float (*offset)(Object&);
        float strength;
    } cases[] = {
        {"punch position",
         [](Object& o) {
             return Tween(o).PunchPosition({0.5f, 0, 0}, 1, 10, 1);
         },
         [](Object& o) { return o.LocalPosition().x - 1; }, 0.5f},
        {"punch scale", [](Object& o) { return Tween(o).PunchScale(Vec3(0.4f), 0.15f, 10, 1); },
         [](Object& o) { return o.LocalScale().y - 1; }, 0.4f},
        {"punch rotation", [](Object& o) { return Tween(o).PunchRotation(20, 0.2f, 15, 1); },
         [](Object& o) { return o.LocalRotation() - 10; }, 20},
        {"shake position", [](Object& o) { return Tween(o).ShakePosition(1.25f, 0.1f, 50, 90); },
         [](Object& o) { return glm::length(Vec2(o.LocalPosition()) - Vec2(1, 2)); }, 0.1f * 1.4143f},
        {"shake scale", [](Object& o) { return Tween(o).ShakeScale(1.25f, 0.1f, 50, 90); },
         [](Object& o) { return o.LocalScale().x - 1; }, 0.1f},
        {"shake rotation", [](Object& o) { return Tween(o).ShakeRotation(0.5f, 15, 20, 180, false); },
         [](Object& o) { return o.LocalRotation() - 10; }, 15},
    };
    for (const auto& [name, start, offset, strength] : cases) {
        TweenHandle tween = start(piece);
        // Read while the tween is still active, since it sets how long the sampling loop runs.
        const float duration = tween.Duration();
        float largest = 0;
        for (float time = 0; time < duration; time += 1.0f / 60) {
            world.Play(1.0f / 60);
            largest = std::max(largest, std::abs(offset(piece)));
        }
        // The offset must be clearly visible, at least about a third of the strength, yet never
        // exceed it beyond rounding.
        EXPECT_GT(largest, strength * 0.3f) << name;
        EXPECT_LE(largest, strength * 1.001f) << name;
        // A little extra time covers the rounding of the summed frames, so the tween has surely
        // ended before the exact comparisons.
        world.Play(0.1f);
        EXPECT_FALSE(tween.IsActive()) << name;
        EXPECT_EQ(piece.LocalPosition(), Vec3(1, 2, 3)) << name;
        EXPECT_EQ(piece.LocalScale(), Vec3(1)) << name;
        EXPECT_EQ(piece.LocalRotation(), 10) << name;
    }
}

TEST_F(TweenTest, APunchWithoutElasticityNeverSwingsBack)
{
    Tween(piece).PunchPosition({1, 0, 0}, 1, 6, 0);
    // Starting at 0, the minimum changes only if the piece goes to the negative side of its start.
    float lowest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        world.Play(1.0f / 60);
        lowest = std::min(lowest, piece.LocalPosition().x);
    }
    EXPECT_GE(lowest, 0);
}

TEST_F(TweenTest, JumpsHopOnTheWay)
{
    // Two hops share one second, so each lasts half a second. The way across is even, which puts x
    // at a quarter of 2 at the first top.
    Tween(piece).LocalJump({2, 0, 0}, 0.5f, 2, 1);
    world.Play(0.25f); // the top of the first hop
    EXPECT_NEAR(piece.LocalPosition().x, 0.5f, 2e-3f);
    EXPECT_NEAR(piece.LocalPosition().y, 0.5f, 2e-3f);
    world.Play(0.25f); // between the hops
    EXPECT_NEAR(piece.LocalPosition().y, 0, 2e-3f);
    world.Play(0.6f);
    EXPECT_EQ(piece.LocalPosition(), Vec3(2, 0, 0));
}

TEST_F(TweenTest, TintsFadeAndChangeColour)
{
    auto& tint = piece.AddComponent<TintRenderer>();
    tint.SetColor({1, 0, 0, 1});
    Tween(piece).Color({0, 0, 1, 1}, 2).Ease(Ease::Linear); // the object's renderer
    Tween(tint).Fade(0, 1).Ease(Ease::Linear);              // made later, it writes the alpha last
    world.Play(1);
    EXPECT_NEAR(tint.Color().r, 0.5f, 1e-3f);
    EXPECT_NEAR(tint.Color().b, 0.5f, 1e-3f);
    EXPECT_NEAR(tint.Color().a, 0, 1e-3f);
    Tweens::Kill(tint);
    EXPECT_EQ(Tweens::Count(tint), 0);
}

TEST_F(TweenTest, ValuesTweenThroughTheirGetterAndSetter)
{
    struct Gauge {
        Vec2 fill{0, 1};
    } gauge;
    // This tween has no object or component as its target. It writes into a local, so it is played
    // only while that local exists.
    Tween()
        .To([&gauge] { return gauge.fill; }, [&gauge](Vec2 fill) { gauge.fill = fill; }, Vec2(4, 3), 1)
        .Ease(Ease::Linear);
    // Both parts of the vector are tweened on their own: x from 0 to 4 and y from 1 to 3 meet at 2
    // after half the time.
    world.Play(0.5f);
    EXPECT_NEAR(gauge.fill.x, 2, 1e-3f);
    EXPECT_NEAR(gauge.fill.y, 2, 1e-3f);
}

TEST_F(TweenTest, ControlsPauseRewindRestartAndGo)
{
    TweenHandle tween = Tween(piece).LocalMoveX(1, 1).Ease(Ease::Linear).Delay(0.5f);
    // Half a second of delay and half of the move put x at 0.5.
    world.Play(1);
    tween.Pause();
    world.Play(1);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_NEAR(piece.LocalPosition().x, 0.5f, 1e-3f);

    // Goto works on a paused tween and writes the value at once. Its time leaves out the delay, so
    // 0.75 gives x = 0.75.
    tween.Goto(0.75f);
    EXPECT_NEAR(piece.LocalPosition().x, 0.75f, 1e-3f);
    tween.Rewind();
    EXPECT_EQ(piece.LocalPosition().x, 0);
    tween.Restart(); // the delay again
    // Restart also ends the pause: 0.5 of delay and 0.25 of movement.
    world.Play(0.75f);
    EXPECT_NEAR(piece.LocalPosition().x, 0.25f, 1e-3f);
    // A time past the end stops at the end value and finishes the tween.
    tween.Goto(5);
    EXPECT_EQ(piece.LocalPosition().x, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, TargetsCountAndKillTheirOwn)
{
    Object& other = Object::Create("other");
    Tween(piece).Move({1, 0, 0}, 1);
    Tween(piece).Scale(2, 1).SetId(7);
    Tween(other).Scale(2, 1).SetId(7);
    EXPECT_EQ(Tweens::Count(piece), 2);
    // An id reaches across targets, and the call returns how many tweens it killed: one on each
    // object.
    EXPECT_EQ(Tweens::KillById(7), 2);
    EXPECT_EQ(Tweens::Count(piece), 1);
    EXPECT_EQ(Tweens::Count(other), 0);
    // Completing writes the end value immediately, with no frame played in between.
    EXPECT_EQ(Tweens::Complete(piece), 1);
    EXPECT_EQ(piece.Position(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, ACallbackMayKillAndStartTweens)
{
    TweenHandle next;
    Tween(piece).LocalMoveX(1, 0.1f).OnComplete([this, &next] {
        // The kill hits the target of the very tween whose callback is running, and the new tween
        // starts on that same target while the frame is still being worked through.
        Tweens::Kill(piece);
        next = Tween(piece).LocalMoveY(1, 0.1f);
    });
    world.Play(0.15f);
    // The first tween ends near 0.1, so at 0.15 the second, also 0.1 long, is still under way.
    EXPECT_TRUE(next.IsActive());
    world.Play(0.2f);
    EXPECT_EQ(piece.LocalPosition(), Vec3(1, 1, 0));
}
