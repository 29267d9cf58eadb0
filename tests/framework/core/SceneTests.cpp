/*
 * Checks how a Scene starts up: it runs its registered steps through a Sequencer, one after the
 * other, and then initialises the waiting singletons by ascending order. A step returns true when
 * it is done, or false to hold the next one until its trigger is called. The tests move time on by
 * hand with TestWorld frames, so the exact number of frames between two checks matters. The last
 * test covers how an instance is registered, refused and lost.
 */
#include "framework/core/Scene.h"
#include "framework/core/Singletons.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"
#include "support/framework/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ZorvFrame {
namespace {

using Engine::Object;

// Global, because the components are created by AddComponent and get no reference to the test.
// Fixture empties it, so each test has to make one before it adds components.
std::vector<std::string> g_order;

// Each N makes a type of its own and so a singleton of its own; otherwise the second would be
// refused as a duplicate.
template <int N>
struct Ordered : SingletonBehaviour<Ordered<N>> {
    void OnInitialize() override { g_order.push_back(std::to_string(N)); }
};

struct Service : SystemBehaviour<Service> {
    void Initialize() override {}
};

// world is declared last and so goes first, while the twins are still there.
struct Fixture {
    Fixture() { g_order.clear(); }
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;

    size_t Count(const std::string& message) { return std::ranges::count(Testing::Messages(twins.Console()), message); }
};

TEST(Scene, InitialisesSingletonsInAscendingOrderAfterItsStartUp)
{
    Fixture f;
    Object& root = Object::Create("scene");
    // Built while inactive, so the orders are set and the Scene is in place before start-up
    // begins.
    root.SetActive(false);
    Object::Create("two", &root).AddComponent<Ordered<2>>().SetInitializeOrder(2);
    Object::Create("one", &root).AddComponent<Ordered<1>>().SetInitializeOrder(1);
    Object::Create("default", &root).AddComponent<Ordered<-1>>();
    root.AddComponent<Scene>();
    root.SetActive(true);

    f.world.Frame();
    // The objects were created as 2, 1, -1, so this is not the order of creation. The one with no
    // order set comes before 1.
    EXPECT_EQ(g_order, (std::vector<std::string>{"-1", "1", "2"}));
    EXPECT_EQ(f.Count("Initialize Singleton: ZorvFrame::(anonymous namespace)::Ordered<1>"), 1u);
    EXPECT_EQ(f.Count("End sequenced processor."), 1u);
    // No steps were registered, so the sequence goes straight to its end and leaves no processor
    // object behind.
    EXPECT_EQ(f.Count("Start sequenced processor."), 0u);
    EXPECT_EQ(root.Find("[Sequence processor]"), nullptr);
    // The waiting list is static; a singleton left in it would carry over to the next scene.
    EXPECT_EQ(Scene::PendingSingletons(), 0u);
}

TEST(Scene, AProcessorHoldsTheNextUntilItTriggers)
{
    Fixture f;
    Object& root = Object::Create("scene");
    root.SetActive(false);
    Scene& scene = root.AddComponent<Scene>();
    std::vector<std::string> steps;
    // Kept outside the step, so that the test can choose the frame in which the step finishes.
    Sequencer::NextTriggerCallback trigger;
    scene.RegisterSequencer([&](Sequencer&, Sequencer::NextTriggerCallback next) {
        steps.push_back("first");
        trigger = std::move(next);
        return false;
    });
    scene.RegisterSequencer([&](Sequencer&, Sequencer::NextTriggerCallback) {
        steps.push_back("second");
        return true;
    });
    Object::Create("one", &root).AddComponent<Ordered<1>>();
    root.SetActive(true);

    f.world.Frame();
    EXPECT_NE(root.Find("[Sequence processor]"), nullptr);
    f.world.Frames(3);
    // Four frames have passed, and the first step has neither run again nor let the second one
    // start.
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
    trigger();
    f.world.Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(g_order.empty()) << "the end comes one end of frame after the last step";
    f.world.Frame();
    EXPECT_EQ(g_order, (std::vector<std::string>{"1"}));
    // The processor object takes one more frame to disappear after the singletons are initialised.
    f.world.Frame();
    EXPECT_EQ(root.Find("[Sequence processor]"), nullptr);
}

TEST(Scene, AStepThatTriggersBeforeItAnswersHasFinishedAtOnce)
{
    Fixture f;
    Sequencer& sequencer = Object::Create("sequencer").AddComponent<Sequencer>();
    std::vector<int> ran;
    // The trigger arrives while the step is still running, before its false is seen. That early
    // call must count, or the sequence would wait forever.
    sequencer.AddProcessor([&](Sequencer&, Sequencer::NextTriggerCallback next) {
        ran.push_back(1);
        next();
        return false;
    });
    sequencer.AddProcessor([&](Sequencer&, Sequencer::NextTriggerCallback) { return ran.push_back(2), true; });
    sequencer.Run();
    // No frame is run in this test, so Run itself must have got through both.
    EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "both in the same frame";
}

TEST(Scene, ASecondRunOfASequencerDoesNothing)
{
    Fixture f;
    Sequencer& sequencer = Object::Create("sequencer").AddComponent<Sequencer>();
    int ran = 0;
    // Never triggers and returns false, so the sequencer is still running when Run is called
    // again.
    sequencer.AddProcessor([&](Sequencer&, Sequencer::NextTriggerCallback) { return ++ran, false; });
    sequencer.Run();
    sequencer.Run();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(sequencer.IsRunning());
}

TEST(Singleton, TheFirstInstanceWinsAndASecondStaysUnregistered)
{
    Fixture f;
    // Has to come before the first Service is added. Asking for an absent instance gives null and
    // a warning.
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(f.twins.Console().Texts(Engine::ConsoleLevel::Warning).back(),
              "Invalid instance - ZorvFrame::(anonymous namespace)::Service");

    Service& first = Object::Create("first").AddComponent<Service>();
    Object& second = Object::Create("second");
    second.AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), &first);
    EXPECT_EQ(f.twins.Console().Texts().back(),
              "Already allocated instance. Instance type: ZorvFrame::(anonymous namespace)::Service");
    // The second component stays on its object; it just isn't the instance.
    EXPECT_NE(second.GetComponent<Service>(), nullptr);
    EXPECT_TRUE(first.Owner().KeepsAcrossScenes());

    first.Owner().Destroy();
    // The instance is looked up after a frame, in which the destruction takes effect.
    f.world.Frame();
    EXPECT_FALSE(Service::IsValidInstance()) << "a destroyed instance counts as absent";
}

} // namespace
} // namespace ZorvFrame
