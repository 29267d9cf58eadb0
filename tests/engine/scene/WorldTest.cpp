/*
 * Checks the world as a whole: the order of phases in a frame, the pace of fixed steps, scene
 * loading at once and in the background, and pausing. Marker and the phase callbacks write into
 * one log, so engine phases and component hooks can be compared in a single sequence. Scenes are
 * registered with a name, a build function and a list of preparation steps, and are then loaded by
 * name. Nothing is built at registration.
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

struct Marker : Component {
    // Has to be set before the first frame, because the hooks use it without a null check.
    std::vector<std::string>* log = nullptr;
    void OnFixedStep() override { log->push_back("fixed"); }
    void OnFrame() override { log->push_back("frame"); }
    void OnLateFrame() override { log->push_back("late"); }
};

TEST(World, PlaysTheFrameInItsFixedOrder)
{
    std::vector<std::string> log;
    TestWorld world;
    // The phases are added in a mixed order, so the expected sequence can come only from the
    // phases themselves.
    for (const auto& [phase, name] : {std::pair{FramePhase::AfterFrame, "after"},
                                      {FramePhase::Draw, "draw"},
                                      {FramePhase::Layout, "layout"},
                                      {FramePhase::Animation, "animation"},
                                      {FramePhase::Input, "input"},
                                      {FramePhase::MainThreadQueue, "queue"}}) {
        // The name is copied because the loop's binding is gone by the time a frame calls the
        // work.
        world->AddPhaseWork(phase, [&log, name = name] { log.push_back(name); });
    }
    Marker& marker = Object::Create("marker").AddComponent<Marker>();
    marker.log = &log;
    // The marker gets no fixed step in its first frame, so that frame is run and its entries are
    // thrown away. The phase work is not used up by it and runs again in the next one.
    world.Frame(0.02f);
    log.clear();
    world.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"queue", "input", "fixed", "frame", "animation", "late", "layout", "draw",
                                             "after"}));
}

TEST(World, FixedStepsKeepPaceWithTimeAndAFrameIsCapped)
{
    std::vector<std::string> log;
    TestWorld world;
    Object::Create("marker").AddComponent<Marker>().log = &log;
    world.Frame(0.05f);
    EXPECT_EQ(std::ranges::count(log, "fixed"), 0) << "components meet their first frame before fixed steps";
    log.clear();
    world.Frame(0.05f);
    // With steps of 0.02 s, the first 0.05 s hold two and leave 0.01 s over. The second frame
    // brings that to 0.06 s, which makes three.
    EXPECT_EQ(std::ranges::count(log, "fixed"), 3) << "0.1 s hold five steps, two of them in the first frame";
    // A frame of 10 s is reported as the maximum delta, not as its real length.
    world.Frame(10);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MAXIMUM_DELTA_TIME);
}

TEST(World, LoadingASceneKeepsOnlyWhatIsKept)
{
    TestWorld world;
    int built = 0;
    world->RegisterScene({"boot", [] { Object::Create("boot object"); }, {}});
    world->RegisterScene({"main",
                          [&built] {
                              ++built;
                              Object::Create("main object");
                          },
                          {}});
    world->LoadScene("boot");
    Object::Create("service").KeepAcrossScenes();
    world->LoadScene("main");
    // LoadScene swaps the scenes inside the call, so the old root is gone without a frame being
    // run.
    EXPECT_EQ(world->FindRoot("boot object"), nullptr);
    EXPECT_NE(world->FindRoot("service"), nullptr);
    EXPECT_NE(world->FindRoot("main object"), nullptr);
    EXPECT_EQ(world->ActiveSceneName(), "main");
    EXPECT_EQ(built, 1);
}

TEST(World, ABackgroundLoadReportsProgressAndWaitsToBeAllowed)
{
    TestWorld world;
    int prepared = 0;
    world->RegisterScene(
        {"main", [] { Object::Create("main object"); }, {[&prepared] { ++prepared; }, [&prepared] { ++prepared; }}});
    const std::shared_ptr<SceneLoad> load = world->LoadSceneAsync("main");
    // Held back before the first frame, so the load cannot activate while its preparation is being
    // watched.
    load->SetAllowActivation(false);
    EXPECT_FLOAT_EQ(load->Progress(), 0);
    world.Frame();
    // Each frame runs one of the two preparation steps, and preparation makes up 0.9 of the
    // progress: one of two gives 0.45, both give 0.9. There it stays, however many frames follow,
    // until activation is allowed.
    EXPECT_FLOAT_EQ(load->Progress(), 0.45f);
    world.Frames(5);
    EXPECT_EQ(prepared, 2);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_EQ(world->FindRoot("main object"), nullptr);
    load->SetAllowActivation(true);
    world.Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_NE(world->FindRoot("main object"), nullptr);
}

TEST(World, PausingTellsEveryLiveComponent)
{
    TestWorld world;
    struct Pausable : Component {
        std::vector<bool> seen;
        void OnAppPause(bool paused) override { seen.push_back(paused); }
    };
    Pausable& pausable = Object::Create("p").AddComponent<Pausable>();
    world->SetPaused(true);
    // Setting the value it already has calls no hook, so three calls leave two entries.
    world->SetPaused(true);
    world->SetPaused(false);
    EXPECT_EQ(pausable.seen, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace Engine
