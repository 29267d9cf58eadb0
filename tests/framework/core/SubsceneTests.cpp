/*
 * Drives sub-scene switching through a small simulated world: the fixture builds a camera, a UI
 * manager with a fade image and two sub-scenes, and the tests switch between these by name.
 * Simulated time moves on through the world's Play and Frame calls, so the checks sit just before
 * or just after the moment at which something is due. Results are read from the active state of
 * objects, from console lines and from what the registered steps record.
 */
#include "engine/assets/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Subscene.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIMessage.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"
#include "support/framework/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace ZorvFrame {
namespace {

using Engine::Object;

// Goes up from this source file to tests/framework and from there to ui/data. A relative __FILE__
// is resolved against the folder of the running executable, read from /proc/self/exe, so that
// branch needs Linux.
std::filesystem::path Data()
{
    std::filesystem::path source = __FILE__;
    if (source.is_relative())
        source = std::filesystem::read_symlink("/proc/self/exe").parent_path() / source;
    return (source.parent_path().parent_path() / "ui" / "data").lexically_normal();
}

// A manager with "intro" and "lobby", each showing the test HUD, and a fade over the screen.
struct Fixture {
    Fixture() : library(Data())
    {
        Object::Create("Camera").AddComponent<Engine::Camera>();
        Object& ui = Object::Create("UI");
        manager = &ui.AddComponent<UI::UIManager>();
        Object& fadeObject = Object::Create("Fade", &ui);
        // Starts fully transparent, so the alpha of 1 that the fade test reads later is the fade's
        // own doing.
        fadeObject.AddComponent<Engine::UIImage>().SetColor(Engine::Color::BLACK.WithAlpha(0));
        fade = &fadeObject.AddComponent<UI::FadeImage>();
        manager->OnInitialize();
        Object& scenes = Object::Create("Scenes");
        subscenes = &scenes.AddComponent<SubsceneManager>();
        for (const char* name : {"intro", "lobby"}) {
            Subscene& subscene = Object::Create(name, &scenes).AddComponent<Subscene>();
            subscene.SetSubsceneName(name);
            subscene.SetHudName("Hud");
        }
        subscenes->Initialize();
    }

    // Compares whole lines and looks through everything logged so far, not just the latest line.
    bool Logged(const std::string& line)
    {
        const auto lines = Testing::Messages(twins.Console());
        return std::ranges::find(lines, line) != lines.end();
    }
    // Gives 0 to 2: one for each sub-scene whose object has a "[Sequence processor]" child.
    size_t Processors() const
    {
        size_t count = 0;
        for (const char* name : {"intro", "lobby"})
            count += subscenes->FindScene(name)->Owner().Find("[Sequence processor]") ? 1 : 0;
        return count;
    }

    // Members are built in this order and destroyed in reverse, so the twins outlive the world.
    // The raw pointers own nothing; they point at components of objects created in the world.
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Engine::TemplateLibrary library;
    UI::UIManager* manager;
    Engine::Component* fade;
    SubsceneManager* subscenes;
};

TEST(Subscene, SwitchesByNameInAnyCaseAndRunsItsStepsLater)
{
    Fixture f;
    Subscene& lobby = *f.subscenes->FindScene("LOBBY");
    EXPECT_FALSE(lobby.Owner().ActiveSelf());
    std::vector<std::string> steps;
    // A step that returns true is finished at once, so the next one follows without the callback
    // being used.
    lobby.RegisterSequencer([&](Sequencer&, Sequencer::NextTriggerCallback) {
        steps.push_back("first");
        return true;
    });
    lobby.RegisterSequencer([&](Sequencer&, Sequencer::NextTriggerCallback) {
        steps.push_back("second");
        return true;
    });
    f.subscenes->Activate("Lobby", 0, {3});
    EXPECT_TRUE(lobby.Owner().ActiveSelf());
    ASSERT_EQ(lobby.Arguments.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(lobby.Arguments[0]), 3);
    EXPECT_EQ(lobby.Hud(), f.manager->CurrentHud());
    EXPECT_TRUE(f.Logged("Activate the Subscene - lobby"));
    // The steps are due 0.3 s after the switch: none has run at 0.25 s, both have at 0.35 s.
    f.world.Play(0.25f);
    EXPECT_TRUE(steps.empty());
    f.world.Play(0.1f);
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(lobby.HasSequencer());

    f.subscenes->Activate("lobby");
    EXPECT_TRUE(f.Logged("Already activated scene - lobby"));
    EXPECT_TRUE(lobby.Hud()->Owner().ActiveSelf());
    f.subscenes->Activate("title");
    EXPECT_TRUE(f.Logged("Not registered subscene - title"));

    // Without steps nothing starts.
    f.subscenes->Activate("intro");
    EXPECT_FALSE(lobby.Owner().ActiveSelf());
    EXPECT_TRUE(f.Logged("Inactivate the Subscene - lobby"));
    f.world.Play(0.5f);
    EXPECT_EQ(f.Processors(), 0u);
}

// A switch soon after another starts only the new sub-scene's steps, once, 0.3 s after its own switch.
TEST(Subscene, AQuickSecondSwitchStartsItsStepsOnceOnTime)
{
    Fixture f;
    Subscene& lobby = *f.subscenes->FindScene("lobby");
    int started = 0;
    // A step that waits, as one that shows a popup does.
    lobby.RegisterSequencer([&](Sequencer&, Sequencer::NextTriggerCallback) {
        ++started;
        return false;
    });
    f.subscenes->Activate("intro");
    f.world.Play(0.1f);
    f.subscenes->Activate("lobby");
    // Now 0.35 s after the first switch but 0.25 s after the second: a delay still counted from
    // the first would have started the step already.
    f.world.Play(0.25f);
    EXPECT_EQ(started, 0);
    f.world.Play(0.1f);
    EXPECT_EQ(started, 1);
    f.world.Play(1);
    EXPECT_EQ(started, 1);
}

TEST(Subscene, AFadedSwitchHappensWhileTheScreenIsBlack)
{
    Fixture f;
    f.subscenes->Activate("intro");
    f.world.Frame();
    f.subscenes->Activate("lobby", 0.25f);
    // At 0.25 s the old sub-scene is still current; at 0.3 s the new one is, with the image still
    // opaque.
    f.world.Play(0.25f);
    EXPECT_EQ(f.subscenes->CurrentSubscene()->SubsceneName(), "intro");
    f.world.Play(0.05f);
    EXPECT_EQ(f.subscenes->CurrentSubscene()->SubsceneName(), "lobby");
    EXPECT_FLOAT_EQ(f.fade->Owner().GetComponent<Engine::UIImage>()->Color().a, 1);
    f.world.Play(1);
    EXPECT_FALSE(f.fade->Owner().ActiveSelf());
}

} // namespace
} // namespace ZorvFrame
