/*
 * Opens, closes and fades UI layers through a live UIManager on a test world whose time moves only
 * when a test plays it. All but the last test build a Fixture, which sets up screen, camera,
 * template library, pointer input and manager, then open layers by name and read the stack, the
 * events and the console log. Closing takes two steps: a layer stops counting as open at once, and
 * leaves the stack when its animation ends, so many checks come in pairs around a played interval.
 * Screen size, safe area and input are static engine state shared between tests, hence the resets.
 */
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/tables/TextTable.h"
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

namespace ZorvFrame::UI {
namespace {

using Engine::Object;

// Finds the template folder beside this source file, whatever the working directory is. The path
// in __FILE__ depends on how the compiler was called, so a relative one is resolved against the
// folder of the running executable. The /proc link exists on Linux.
std::filesystem::path Data()
{
    std::filesystem::path source = __FILE__;
    if (source.is_relative())
        source = std::filesystem::read_symlink("/proc/self/exe").parent_path() / source;
    // Folds ".." by text alone, without touching the disk. With the executable in /b/out and the
    // source given as ../tests/framework/ui/UIManagerTests.cpp, the result is
    // /b/tests/framework/ui/data.
    return (source.parent_path() / "data").lexically_normal();
}

// A HUD whose answer to the back key is chosen by the test, and which counts how often it was
// asked.
class TestHud : public UILayer {
public:
    bool Back() override
    {
        ++backs;
        return handlesBack;
    }
    int backs = 0;
    // While false the HUD declines the key, and the manager goes on to open "Quit".
    bool handlesBack = false;
};

// The constant exists so that the registration runs during static initialization, before any test
// body.
const bool REGISTERED = Engine::RegisterNode<TestHud>("TestHud");

// Members are built in the order they are declared, not in the order of the initializer list. The
// dispatcher takes the world, so the world has to stay declared above it. The destructor body runs
// before any member is destroyed, so input is reset while the world still exists.
struct Fixture {
    Fixture() : library(Data()), dispatcher(*world)
    {
        // Set before the manager initializes, because OnInitialize picks its layout from the
        // screen's aspect. The pixel positions in the tests below also assume 1080 by 1920.
        Engine::Camera::SetScreenSize({1080, 1920});
        Engine::Input::Reset();
        Engine::CanvasInput::Reset();
        Object::Create("Camera").AddComponent<Engine::Camera>();
        Object& root = Object::Create("UI");
        manager = &root.AddComponent<UIManager>();
        manager->OnInitialize();
    }
    ~Fixture()
    {
        Engine::Input::Reset();
        Engine::CanvasInput::Reset();
    }

    std::vector<std::string> Log() { return Testing::Messages(twins.Console()); }
    // Compares whole lines, not parts of them, and searches everything logged since the fixture
    // was built.
    bool Logged(const std::string& line)
    {
        // Log() builds a new vector at each call, so one copy is kept: begin and end must come
        // from the same vector.
        const auto lines = Log();
        return std::ranges::find(lines, line) != lines.end();
    }
    // The key is only queued by the push; the frame after it lets the manager handle it.
    void Back()
    {
        Engine::Input::PushBackKey();
        world.Frame();
    }
    // Presses and releases in two separate frames. The object must have a RectTransform, as the
    // pointer is used without a check.
    void Tap(const Object& object)
    {
        // Read once, so the release lands where the press did even if the object moves in the
        // frame between them.
        const Engine::Vec2 at = object.GetComponent<Engine::RectTransform>()->ScreenPosition();
        Engine::Input::Push({Engine::PointerEvent::Kind::Down, at, 0});
        world.Frame();
        Engine::Input::Push({Engine::PointerEvent::Kind::Up, at, 0});
        world.Frame();
    }

    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Engine::TemplateLibrary library;
    Engine::PointerDispatcher dispatcher;
    // Not owned: it points at the component on the "UI" object made in the constructor.
    UIManager* manager;
};

TEST(UIManager, OpensPopupsOnTheStackAndClosesThemAfterTheirAnimation)
{
    Fixture f;
    int opened = 0;
    int closed = 0;
    f.manager->OnOpenPopup.Add([&] { ++opened; });
    f.manager->OnClosedPopup.Add([&] { ++closed; });
    // The literal is wrapped so that the argument's type matches the Argument<std::string> read
    // below.
    UILayer* pause = f.manager->Open("Pause", {std::string("first")});
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->Owner().Name(), "Pause");
    EXPECT_EQ(pause->Owner().Parent(), &f.manager->Root(UILayer::Type::Popup));
    EXPECT_TRUE(f.manager->IsOpen("Pause"));
    EXPECT_TRUE(f.manager->IsModalOpen());
    EXPECT_EQ(pause->Argument<std::string>(0), "first");

    // Open again: the same layer, moved to the top, arguments ignored.
    UILayer* locked = f.manager->Open("Locked");
    EXPECT_EQ(f.manager->Open("Pause", {std::string("second")}), pause);
    EXPECT_EQ(f.manager->PopupStack().back().Get(), pause);
    EXPECT_EQ(pause->Argument<std::string>(0), "first");
    // Pause and Locked raised the event once each; opening Pause again only moved it up, so the
    // count stays at 2.
    EXPECT_EQ(opened, 2);

    int closeCallbacks = 0;
    int closedCallbacks = 0;
    pause->OnCloseCallback = [&] { ++closeCallbacks; };
    pause->OnClosedCallback = [&] { ++closedCallbacks; };
    pause->Close();
    // The second call meets a layer that is already closing and must not run the callback again.
    pause->Close();
    EXPECT_EQ(closeCallbacks, 1);
    // It stays on the stack while it slides away, but no longer counts as open.
    EXPECT_EQ(f.manager->PopupStack().size(), 2u);
    EXPECT_FALSE(f.manager->IsOpen("Pause"));
    // Long enough for the closing animation to end. Only then does the layer leave the stack, with
    // its own closed callback and the manager's event raised once each.
    f.world.Play(0.35f);
    EXPECT_EQ(f.manager->PopupStack().size(), 1u);
    EXPECT_FALSE(f.manager->IsOpen("Pause"));
    EXPECT_EQ(closedCallbacks, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(f.manager->PopupStack().back().Get(), locked);
}

// Opening a popup whose earlier instance is still closing makes a fresh one that keeps the new arguments.
TEST(UIManager, AClosingPopupDoesNotCountAsOpen)
{
    Fixture f;
    UILayer* first = f.manager->Open("Pause", {std::string("step 1")});
    // Lets the opening animation finish, so that the close starts from a layer at rest.
    f.world.Play(1);
    first->Close();
    f.world.Frame();
    EXPECT_FALSE(f.manager->IsOpen("Pause"));
    // Find and IsOpen differ here on purpose: Find still returns a layer that is sliding away,
    // while IsOpen ignores it.
    EXPECT_EQ(f.manager->Find("Pause"), first);
    UILayer* second = f.manager->Open("Pause", {std::string("step 2")});
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(f.manager->IsOpen("Pause"));
    // Two instances share the name for a moment, and the newer one is found.
    EXPECT_EQ(f.manager->Find("Pause"), second);
    EXPECT_EQ(second->Argument<std::string>(0), "step 2");
    EXPECT_FALSE(second->IsClosing);
    bool secondClosed = false;
    second->OnClosedCallback = [&] { secondClosed = true; };
    // The first instance finishes closing in this second. Its removal must take out that instance
    // alone and not whatever else bears the name "Pause".
    f.world.Play(1);
    EXPECT_TRUE(f.manager->IsOpen("Pause"));
    EXPECT_EQ(f.manager->PopupStack().size(), 1u);
    second->Close();
    f.world.Play(1);
    EXPECT_TRUE(secondClosed);
    EXPECT_FALSE(f.manager->IsOpen("Pause"));
}

// Two ways to fail: "Nowhere" has no template at all and logs both lines, while "Plain" is
// rejected as an invalid UI asset. Either way Open returns null and nothing stays on the stack.
TEST(UIManager, MissingTemplatesAndLayers)
{
    Fixture f;
    EXPECT_EQ(f.manager->Open("Nowhere"), nullptr);
    EXPECT_TRUE(f.Logged("Could not find UI prefab - name: UI/Nowhere"));
    EXPECT_TRUE(f.Logged("This is not a valid ui asset(Nowhere)"));
    EXPECT_EQ(f.manager->Open("Plain"), nullptr);
    EXPECT_TRUE(f.Logged("This is not a valid ui asset(Plain)"));
    EXPECT_TRUE(f.manager->PopupStack().empty());
}

TEST(UIManager, HudsAreKeptAndReused)
{
    Fixture f;
    int opened = 0;
    int closed = 0;
    f.manager->OnOpenPopup.Add([&] { ++opened; });
    f.manager->OnClosedPopup.Add([&] { ++closed; });
    UILayer* hud = f.manager->Open("Hud", {1});
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(f.manager->CurrentHud(), hud);
    EXPECT_EQ(f.manager->Find("Hud"), hud);
    hud->Close();
    // A HUD is gone at once, with no animation, but its object is only switched off.
    EXPECT_FALSE(hud->Owner().ActiveSelf());
    f.world.Frame();
    EXPECT_EQ(f.manager->Open("Hud", {2}), hud);
    // Unlike a popup that is already open, a reopened HUD takes the new arguments: 2 replaces 1.
    EXPECT_EQ(hud->Argument<int>(0), 2);
    // Both counters only go up from 0, so a sum of 0 proves that neither event was raised.
    EXPECT_EQ(opened + closed, 0);

    // A notice raises both events, though it is never on the stack, and two of them can show at once.
    UILayer* notice = f.manager->Open("Notice");
    EXPECT_NE(f.manager->Open("Notice"), notice);
    EXPECT_FALSE(f.manager->IsOpen("Notice"));
    EXPECT_FALSE(f.manager->IsModalOpen());
    notice->Close();
    f.world.Play(0.4f);
    // Two notices were opened and one of them closed, which gives 2 and 1.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 1);
}

// Follows the order in which the back key is offered: first to the top popup, then to the HUD, and
// "Quit" opens when the HUD declines.
TEST(UIManager, BackKey)
{
    Fixture f;
    // This HUD is built by hand and not from a template, so its type has to be set and the layer
    // registered before Open can find it by its object's name.
    Object& hudObject = Object::Create("Lobby", &f.manager->Root(UILayer::Type::Hud));
    auto& hud = hudObject.AddComponent<TestHud>();
    hud.SetLayerType(UILayer::Type::Hud);
    f.manager->Register(hud);
    // The duplicate call is the one that produces the log line checked next.
    f.manager->Register(hud);
    EXPECT_TRUE(f.Logged("Aready registered UI Layer - Lobby"));
    f.manager->Open("Lobby");

    // A locked popup swallows the key, and the HUD is not asked.
    UILayer* locked = f.manager->Open("Locked");
    f.Back();
    EXPECT_TRUE(f.Logged("lockedlayer - Locked"));
    EXPECT_EQ(hud.backs, 0);
    locked->Close();
    // One frame is enough. A closing popup no longer blocks the key, so the next press reaches the
    // HUD.
    f.world.Frame();

    // The HUD declines: "Quit" opens; the key again closes it.
    f.Back();
    EXPECT_EQ(hud.backs, 1);
    EXPECT_TRUE(f.Logged("Backey process - hud: Lobby"));
    EXPECT_TRUE(f.manager->IsOpen("Quit"));
    f.Back();
    f.world.Play(0.4f);
    EXPECT_FALSE(f.manager->IsOpen("Quit"));
    hud.handlesBack = true;
    // Now the HUD takes the key itself, so "Quit" must stay shut.
    f.Back();
    EXPECT_FALSE(f.manager->IsOpen("Quit"));
    EXPECT_TRUE(f.Logged("Input escape: 0"));
}

TEST(UIManager, RatioConfigFollowsTheAspect)
{
    Fixture f;
    // 1080 / 1929 is about 0.56, between the "tall" entry at 0.5 and the "phone" entry at 0.6;
    // "phone" is expected.
    Engine::Camera::SetScreenSize({1080, 1929});
    f.manager->SetRatioConfigs(
        {{"wide", 0.75f, 0, 0, 1, true}, {"phone", 0.6f, 0, 0, 0.5f, false}, {"tall", 0.5f, 0, 0, 0, false}});
    // The fixture initialized the manager before these entries existed, so the choice has to be
    // made again.
    f.manager->OnInitialize();
    ASSERT_NE(f.manager->CurrentRatioConfig, nullptr);
    EXPECT_EQ(f.manager->CurrentRatioConfig->m_comment, "phone");
    // The match of 0.5 and the missing banner are the last two values of the "phone" entry.
    EXPECT_FLOAT_EQ(f.manager->Canvas().Match(), 0.5f);
    EXPECT_FALSE(f.manager->IsAvailableBanner());
    Engine::Camera::SetScreenSize({1080, 1920});
}

TEST(UIManager, SafeAreaFit)
{
    Fixture f;
    // Screen y grows downwards while anchors count from the bottom. The area from 100 to 1860
    // leaves 1920 - 1860 = 60 free below and 100 above, so the anchors become 60 / 1920 and (1920
    // - 100) / 1920.
    Engine::Canvas::SetSafeArea({{0, 100}, {1080, 1860}});
    Object& object = Object::Create("Safe", &f.manager->Root(UILayer::Type::Hud));
    auto& rect = object.AddComponent<Engine::RectTransform>();
    EXPECT_TRUE(UIManager::UpdateSaferect(rect));
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, 60.0f / 1920);
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, 1820.0f / 1920);
    // The safe area is static and would carry over into later tests. The checks above do not stop
    // the test when they fail, so this line is reached.
    Engine::Canvas::ResetSafeArea();
}

TEST(MessageBox, ButtonsCloseTheBoxThenAct)
{
    Fixture f;
    // The box finds the table without being handed it, so the rows must be added and initialized
    // before the first box opens.
    TextTable table;
    for (const auto& [id, english] : {std::pair{"confirm", "OK"}, std::pair{"noti", "Notice"}}) {
        TextData row;
        row.m_id = id;
        row.English = english;
        table.Add(row);
    }
    table.Initialize();
    // "noti" has a row and shows its English text; "missing_id" has none and is shown as it is. No
    // button is given, so the left one falls back to the "confirm" row and the right one is
    // hidden.
    UIMessage* box = UIManager::MessageBox("noti", "missing_id");
    ASSERT_NE(box, nullptr);
    f.world.Play(1);
    Object& left = *box->Owner().Find("left");
    EXPECT_EQ(box->Owner().Find("caption")->GetComponent<Engine::Label>()->Text(), "Notice");
    EXPECT_EQ(box->Owner().Find("message")->GetComponent<Engine::Label>()->Text(), "missing_id");
    EXPECT_EQ(left.Find("leftText")->GetComponent<Engine::Label>()->Text(), "OK");
    EXPECT_FALSE(box->Owner().Find("right")->ActiveSelf());
    // The front hit has to belong to the left button. Otherwise the tap below would land on
    // something that covers it.
    const std::vector<Engine::Graphic*> hits =
        UIManager::GetRaycasts(left.GetComponent<Engine::RectTransform>()->ScreenPosition());
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits.front()->Owner().IsChildOf(left)) << hits.front()->Owner().Name();
    f.Tap(left);
    EXPECT_TRUE(box->IsClosing);
    f.world.Play(0.4f);
    EXPECT_FALSE(f.manager->IsOpen("Message"));

    std::vector<std::string> heard;
    // The second action and label belong to the right button, so a tap there records "yes".
    UIMessage* ask = UIManager::MessageBox(
        "noti", "sure", [&] { heard.push_back(f.manager->IsOpen("Message") ? "no, open" : "no"); }, "no",
        [&] { heard.push_back("yes"); }, "yes");
    f.world.Play(1);
    f.Tap(*ask->Owner().Find("right"));
    EXPECT_EQ(heard, std::vector<std::string>{"yes"});
    EXPECT_TRUE(ask->IsClosing);
    // A second press while the box slides away does not act again.
    f.Tap(*ask->Owner().Find("right"));
    f.Tap(*ask->Owner().Find("left"));
    EXPECT_EQ(heard, std::vector<std::string>{"yes"});
}

TEST(Fades, FadeCallIsBlackWhileItsActionRuns)
{
    Fixture f;
    // A scene that names no fade gets a black one over everything, inactive until a fade runs.
    auto* found = f.manager->Owner().GetComponentInChildren<FadeImage>(true);
    ASSERT_NE(found, nullptr);
    FadeImage& fade = *found;
    Object& fadeObject = fade.Owner();
    EXPECT_FALSE(fadeObject.ActiveSelf());
    EXPECT_EQ(fadeObject.SiblingIndex(), static_cast<int>(f.manager->Owner().ChildCount()) - 1);

    // A value no run can produce, so an action that was never called fails the time check.
    double ranAt = -1;
    float alphaThen = 0;
    const double start = Engine::Time::Now();
    f.manager->FadeCall(
        [&] {
            ranAt = Engine::Time::Now() - start;
            alphaThen = fade.Alpha();
        },
        1);
    f.world.Play(1.2f);
    // The fade to black takes the full second and the action follows 0.05 s later. The tolerance
    // leaves room for the length of a frame.
    EXPECT_NEAR(ranAt, 1.05, 0.02);
    EXPECT_FLOAT_EQ(alphaThen, 1);
    // At 1.2 s the picture is already coming back, yet the fade object must stay active until it
    // is fully clear.
    EXPECT_LT(fade.Alpha(), 1);
    EXPECT_TRUE(fadeObject.ActiveSelf());
    f.world.Play(1);
    EXPECT_FALSE(fadeObject.ActiveSelf());

    bool ran = false;
    // FadeOut has no way back: the screen stays black and the object active after the callback.
    f.manager->FadeOut(1, [&] { ran = true; });
    f.world.Play(1.1f);
    EXPECT_TRUE(ran);
    EXPECT_FLOAT_EQ(fade.Alpha(), 1);
    EXPECT_TRUE(fadeObject.ActiveSelf());
}

} // namespace
} // namespace ZorvFrame::UI

namespace ZorvFrame::UI {
namespace {

TEST(UILayer, ContentRisesToWhereItsAnchorsPutIt)
{
    Fixture f;
    UILayer* sheet = f.manager->Open("Sheet");
    ASSERT_NE(sheet, nullptr);
    const auto& rect = *sheet->Owner().Find("sheet")->GetComponent<Engine::RectTransform>();
    f.world.Frame();
    // Screen y grows downwards, so a lower edge beyond 1920 lies under the visible area.
    EXPECT_GT(rect.ScreenRect().max.y, 1920.0f) << "it starts below the screen";
    f.world.Play(0.5f);
    // Along the bottom of the screen, 600 high.
    EXPECT_NEAR(rect.ScreenRect().max.y, 1920, 0.5f);
    EXPECT_NEAR(rect.ScreenRect().min.y, 1320, 0.5f);
}

} // namespace
} // namespace ZorvFrame::UI

namespace ZorvFrame::UI {
namespace {

// A layer moved to another render layer is shown by the cameras of that layer, all the way down, in the same order.
TEST(UILayer, SetLayerMovesEveryRendererBelow)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Object& top = Object::Create("Top");
    auto& image = top.AddComponent<Engine::UIImage>();
    // Differs from the render layer 5 used below, so a SetLayer that touched the drawing order
    // would show.
    image.SetSortingLayer(7);
    // Two levels down, under an object without a renderer: a walk over direct children, or one
    // that stops where there is no renderer, would miss it.
    auto& deep = Object::Create("Deep", &Object::Create("Middle", &top)).AddComponent<Engine::UIImage>();
    UILayer::SetLayer(top, 5);
    // Layer 5 is bit 5 of the mask, 1 << 5 = 32, and no other bit may stay set.
    for (const Engine::Renderer* renderer :
         {static_cast<Engine::Renderer*>(&image), static_cast<Engine::Renderer*>(&deep)})
        EXPECT_EQ(renderer->LayerMask(), 1u << 5);
    EXPECT_EQ(image.SortingLayer(), 7);
}

} // namespace
} // namespace ZorvFrame::UI
