/*
 * Checks coroutine routines and timed calls by running them on a component for a counted number of
 * frames. Steps holds the routines, which append to its log or raise its counter at each stage,
 * and Fixture puts it on an object in a fresh world. A routine runs up to its first wait inside
 * StartRoutine, and later frames resume it when the wait is over. The tests then end routines in
 * different ways, by finishing, by a stop or by deactivation, and look at what still runs
 * afterwards.
 */
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "support/engine/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::TestWorld;

class Steps : public Component {
public:
    std::vector<std::string> log;
    int counter = 0;
    bool flag = false;

    Routine Waits()
    {
        log.push_back("start");
        co_await Seconds(0.5f);
        log.push_back("scaled");
        co_await RealSeconds(0.5f);
        log.push_back("real");
        co_await NextFrame();
        log.push_back("frame");
    }

    // Has no end of its own, so it runs until something stops it. The count rises before the wait,
    // which makes it 1 as soon as the routine has started.
    Routine Counts()
    {
        for (;;) {
            ++counter;
            co_await NextFrame();
        }
    }

    Routine WaitsForFlag()
    {
        // The condition reads flag through this each time it is tested, so a test can change the
        // flag between frames.
        co_await Until([this] { return flag; });
        log.push_back("until");
        co_await While([this] { return flag; });
        log.push_back("while");
    }

    Routine Child(int& destroyed)
    {
        // Lives in the coroutine's own frame, so its destructor counts the end of that frame
        // whether the body finishes or is stopped halfway. The counter is held by reference and
        // must outlive the routine.
        struct Guard {
            int& count;
            ~Guard() { ++count; }
        } guard{destroyed};
        log.push_back("child");
        co_await Seconds(0.1f);
        log.push_back("child done");
    }

    Routine Parent(int& destroyed)
    {
        log.push_back("parent");
        // The child starts at once and runs to its own wait, so "child" is logged before
        // StartRoutine returns. The parent goes on only when the child has ended.
        co_await Child(destroyed);
        log.push_back("parent done");
    }

    Routine StopsItself()
    {
        co_await NextFrame();
        log.push_back("before");
        // Stopping the running routine does not cut it off here. The body goes on to its next wait
        // and is not resumed from there.
        StopRoutine("self");
        log.push_back("after");
        co_await NextFrame();
        log.push_back("never");
    }

    Routine EndOfFrameWait()
    {
        co_await EndOfFrame();
        log.push_back("end of frame");
    }
};

struct Fixture {
    // Members are built in declared order, so the world stands before Object::Create runs for the
    // next one.
    TestWorld world;
    Object& object = Object::Create("steps");
    Steps& steps = object.AddComponent<Steps>();
};

TEST(Routine, RunsItsFirstStepInsideTheCall)
{
    Fixture f;
    f.steps.StartRoutine(f.steps.Waits());
    EXPECT_EQ(f.steps.log, (std::vector<std::string>{"start"}));
}

TEST(Routine, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot)
{
    Fixture f;
    f.steps.StartRoutine(f.steps.Waits());
    Time::SetTimeScale(0.5f);
    // Half a second of scaled time at half speed is one real second, which 59 frames do not reach
    // and 61 do.
    f.world.Frames(59);
    EXPECT_EQ(f.steps.log.size(), 1u) << "0.5 s of scaled time take a second at half speed";
    f.world.Frames(2);
    EXPECT_EQ(f.steps.log.back(), "scaled");
    // Counted from the scaled wait's end, 25 frames fall short of half a real second and 35 pass
    // it. If this wait followed the time scale it would need about 60, and the last check would
    // fail.
    f.world.Frames(25);
    EXPECT_EQ(f.steps.log.back(), "scaled") << "real time runs at full speed";
    f.world.Frames(10);
    EXPECT_EQ(f.steps.log, (std::vector<std::string>{"start", "scaled", "real", "frame"}));
}

TEST(Routine, NextFrameResumesOncePerFrame)
{
    Fixture f;
    f.steps.StartRoutine(f.steps.Counts());
    EXPECT_EQ(f.steps.counter, 1);
    f.world.Frames(3);
    // One count from the start call and one from each of the three frames.
    EXPECT_EQ(f.steps.counter, 4);
}

TEST(Routine, ConditionsAreTestedEachFrame)
{
    Fixture f;
    f.steps.StartRoutine(f.steps.WaitsForFlag());
    f.world.Frames(3);
    EXPECT_TRUE(f.steps.log.empty());
    f.steps.flag = true;
    f.world.Frame();
    EXPECT_EQ(f.steps.log, (std::vector<std::string>{"until"}));
    // The flag stays true for these frames, so the While wait holds until it is cleared below.
    f.world.Frames(2);
    f.steps.flag = false;
    f.world.Frame();
    EXPECT_EQ(f.steps.log.back(), "while");
}

// GCC 12 destroys the temporaries of a co_await twice; an awaited routine must still end exactly once.
TEST(Routine, AnAwaitedRoutineEndsOnceAndResumesItsParent)
{
    Fixture f;
    int destroyed = 0;
    f.steps.StartRoutine(f.steps.Parent(destroyed));
    EXPECT_EQ(f.steps.log, (std::vector<std::string>{"parent", "child"}));
    f.world.Play(0.2f);
    EXPECT_EQ(f.steps.log, (std::vector<std::string>{"parent", "child", "child done", "parent done"}));
    EXPECT_EQ(destroyed, 1);
}

TEST(Routine, StoppingByNameEndsTheFrameAndItsChildren)
{
    Fixture f;
    // Declared after the fixture and so gone before it, which means the routine has to end inside
    // the test body.
    int destroyed = 0;
    f.steps.StartRoutine("parent", f.steps.Parent(destroyed));
    EXPECT_TRUE(f.steps.IsRoutineRunning("parent"));
    f.steps.StopRoutine("parent");
    EXPECT_FALSE(f.steps.IsRoutineRunning("parent"));
    // The stop destroys the parent's coroutine and the child it awaits within the call, with no
    // frame needed.
    EXPECT_EQ(destroyed, 1);
    // Well past the child's 0.1 s wait, so a child that had survived would have logged "child
    // done".
    f.world.Play(0.5f);
    EXPECT_EQ(f.steps.log.back(), "child");
}

TEST(Routine, ARoutineThatStopsItselfRunsOnToItsNextWait)
{
    Fixture f;
    f.steps.StartRoutine("self", f.steps.StopsItself());
    f.world.Frames(3);
    EXPECT_EQ(f.steps.log, (std::vector<std::string>{"before", "after"}));
}

TEST(Routine, DeactivationStopsRoutinesAndDisablingDoesNot)
{
    Fixture f;
    f.steps.StartRoutine(f.steps.Counts());
    // Disabling the component leaves the routine running, so the next frame raises the counter
    // from 1 to 2.
    f.steps.SetEnabled(false);
    f.world.Frame();
    EXPECT_EQ(f.steps.counter, 2);
    f.object.SetActive(false);
    // Activating again does not bring the routine back: the counter stays at 2 and the scheduler
    // holds nothing.
    f.object.SetActive(true);
    f.world.Frames(2);
    EXPECT_EQ(f.steps.counter, 2);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST(Routine, EndOfFrameComesAfterTheDrawingPhase)
{
    Fixture f;
    f.world->AddPhaseWork(FramePhase::Draw, [&] { f.steps.log.push_back("draw"); });
    f.steps.StartRoutine(f.steps.EndOfFrameWait());
    f.world.Frame();
    EXPECT_EQ(f.steps.log, (std::vector<std::string>{"draw", "end of frame"}));
}

TEST(Routine, AWaitOnAnotherRoutineEndsWithIt)
{
    Fixture f;
    struct Waiter : Component {
        bool resumed = false;
        Routine Wait(RoutineRef other)
        {
            // The awaited routine counts forever, so only a stop can end this wait. The waiter is
            // then resumed by the next frame.
            co_await other;
            resumed = true;
        }
    };
    Waiter& waiter = Object::Create("waiter").AddComponent<Waiter>();
    const RoutineRef counting = f.steps.StartRoutine(f.steps.Counts());
    waiter.StartRoutine(waiter.Wait(counting));
    f.world.Frames(3);
    EXPECT_FALSE(waiter.resumed);
    f.steps.StopRoutine(counting);
    f.world.Frame();
    EXPECT_TRUE(waiter.resumed);
}

TEST(TimedCall, RunsOnceAfterItsDelayUnlessCancelled)
{
    Fixture f;
    int calls = 0;
    f.steps.Invoke(
        0.3f, [&] { ++calls; }, "later");
    // Adds 100 instead of 1, so a cancelled call that still ran would show in the total.
    f.steps.Invoke(
        0.3f, [&] { calls += 100; }, "cancelled");
    f.steps.CancelInvoke("cancelled");
    EXPECT_TRUE(f.steps.IsInvoking("later"));
    f.world.Play(0.25f);
    EXPECT_EQ(calls, 0);
    f.object.SetActive(false); // a timed call outlives deactivation
    // The total is now 0.35 s, past the 0.3 s delay.
    f.world.Play(0.1f);
    EXPECT_EQ(calls, 1);
    f.world.Play(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(f.steps.IsInvoking("later"));
}

TEST(TimedCall, DiesWithItsComponent)
{
    Fixture f;
    int calls = 0;
    f.steps.Invoke(0.1f, [&] { ++calls; });
    // The object goes at the end of the first frame, before the 0.1 s delay is over, and the
    // pending call goes with it.
    f.object.Destroy();
    f.world.Play(0.5f);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace Engine
