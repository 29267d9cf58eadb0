/*
 * Opens real message boxes from the resource templates and checks them as a player meets them:
 * texts, presses, drawn pixels and reach at several window sizes. A box depends on global state,
 * namely the current render device, the screen size, a camera and an initialized UI manager, so
 * the tests set these up first and put the device and size back afterwards. Most checks use a fake
 * device, while the paper test renders in software and reads a pixel.
 */
#include "engine/assets/TemplateLibrary.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/platform/Folders.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawingPhase.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/Kit.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIMessage.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"
#include "support/engine/render/FakeRenderDevice.h"
#include "support/engine/render/ScopedSprites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZorvFrame::UI {
namespace {

using Engine::Object;

// The shipped layer templates and the kit, over the built atlases.
struct Fixture {
    // The dispatcher takes the world by reference, so the world has to stay declared above it.
    Fixture() : library(Engine::Folders::Current().resources), dispatcher(*world)
    {
        // The device in use before is remembered here, as the destructor has to hand it back.
        previous = Engine::RenderDevice::Current();
        Engine::RenderDevice::SetCurrent(&device);
        Engine::Camera::SetScreenSize({540, 960});
        Object::Create("Camera").AddComponent<Engine::Camera>();
        manager = &Object::Create("UI").AddComponent<UIManager>();
        manager->OnInitialize();
    }
    // This body runs before the members are destroyed, so the fake device stops being current
    // while it still exists. Clearing the input keeps leftover pointer events out of the next
    // test.
    ~Fixture()
    {
        Engine::RenderDevice::SetCurrent(previous);
        Engine::Camera::SetScreenSize({1080, 1920});
        Engine::Input::Reset();
        Engine::CanvasInput::Reset();
    }

    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Engine::Testing::FakeRenderDevice device;
    Engine::Testing::ScopedSprites sprites{Engine::Folders::Current().resources};
    Engine::RenderDevice* previous = nullptr;
    Engine::TemplateLibrary library;
    Engine::PointerDispatcher dispatcher;
    UIManager* manager;
};

// The kit's own templates; the game's screens, which need the game's components, are checked where they are.
TEST(Kit, EveryKitTemplateCompiles)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::FakeRenderDevice device;
    Engine::RenderDevice* previous = Engine::RenderDevice::Current();
    Engine::RenderDevice::SetCurrent(&device);
    const Engine::Testing::ScopedSprites sprites(Engine::Folders::Current().resources);
    Engine::TemplateLibrary kit(Engine::Folders::Current().resources, {"templates"});
    std::vector<std::string> errors;
    for (const Engine::TemplateError& error : kit.CheckAll())
        errors.push_back(error.ToString());
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    Engine::RenderDevice::SetCurrent(previous);
}

TEST(Kit, TheMessageBoxShowsItsTextsAndPressesThroughTheKitButtons)
{
    Fixture f;
    bool yes = false;
    // Each callback comes before the caption of its button: the empty one goes with "No" and the
    // one that sets the flag with "Yes".
    UIMessage* box = UIManager::MessageBoxIndirect(
        "Notice", "Really leave the level?", {}, "No", [&] { yes = true; }, "Yes");
    ASSERT_NE(box, nullptr);
    f.world.Play(0.5f);
    // The paths name objects inside the message box template, so a rename there has to be repeated
    // here.
    const auto text = [&](const char* path) { return box->Owner().Find(path)->GetComponent<Engine::Label>()->Text(); };
    EXPECT_EQ(text("Dialog/frame/ribbon/titleText"), "Notice");
    EXPECT_EQ(text("Dialog/frame/content/message"), "Really leave the level?");
    Object& right = *box->Owner().Find("Dialog/frame/content/Row/right");
    EXPECT_EQ(right.GetComponent<TextButton>()->Caption()->Text(), "Yes");
    EXPECT_FALSE(box->Owner().Find("Dialog/frame/close")->ActiveSelf());

    // The buttons lie side by side on the dialog, inside the screen.
    const Engine::Rect bounds = right.GetComponent<Engine::RectTransform>()->ScreenRect();
    // On a screen 540 wide the middle is at 270, so the button must lie wholly in the right half.
    EXPECT_GT(bounds.min.x, 270);
    EXPECT_LT(bounds.max.x, 540);
    const Engine::Vec2 at = bounds.Center();
    // The press goes through the input queue and the dispatcher instead of calling the callback
    // directly. Down and up get a frame each, at the same point.
    Engine::Input::Push({Engine::PointerEvent::Kind::Down, at, 0});
    f.world.Frame();
    Engine::Input::Push({Engine::PointerEvent::Kind::Up, at, 0});
    f.world.Frame();
    EXPECT_TRUE(yes);
    EXPECT_TRUE(box->IsClosing);
}

} // namespace
} // namespace ZorvFrame::UI

namespace ZorvFrame::UI {
namespace {

// Drawn by the software renderer on a large window, the dialog's paper is paper all over.
TEST(Kit, ADialogOnALargeWindowShowsItsPaperInItsMiddle)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Engine::OffscreenDevice device(1440, 2560);
    Engine::RenderDevice* previous = Engine::RenderDevice::Current();
    Engine::RenderDevice::SetCurrent(&device);
    // The screen size has to match the device, or the pixel read below would fall on another part
    // of the dialog.
    Engine::Camera::SetScreenSize({1440, 2560});
    {
        // The inner block ends before the old device is restored, so the sprites, the drawing
        // phase and the library are destroyed while their device is still current.
        const Engine::Testing::ScopedSprites sprites(Engine::Folders::Current().resources);
        Engine::DrawingPhase drawing(*world, device);
        Engine::TemplateLibrary library(Engine::Folders::Current().resources);
        Object::Create("Camera").AddComponent<Engine::Camera>();
        auto& manager = Object::Create("UI").AddComponent<UIManager>();
        manager.OnInitialize();
        UIManager::MessageBoxIndirect("", "", {}, "");
        world.Play(0.6f, 0.1f);
        const Engine::Image frame = device.ReadPixels();
        // The message's paper, to the left of its button.
        const uint32_t paper = frame.Pixel(250, 1400);
        // The three checks together single out the paper's tint. Plain white, 0xffffffff, passes
        // the first two but fails the third, and an empty pixel, 0, fails the first.
        EXPECT_GT(paper >> 24, 0xf0u) << std::hex << paper;
        EXPECT_GT((paper >> 16) & 0xff, 0xd8u) << std::hex << paper;
        EXPECT_LT((paper >> 8) & 0xff, 0xf0u) << std::hex << paper;
        // The world is cleared while the sprites, the drawing phase and the library that its
        // objects were made with still exist.
        world->Clear();
    }
    Engine::RenderDevice::SetCurrent(previous);
    Engine::Camera::SetScreenSize({1080, 1920});
}

} // namespace
} // namespace ZorvFrame::UI

namespace ZorvFrame::UI {
namespace {

// Whatever the window, from the smallest phone to a large landscape screen, every control of an open dialog lies
// inside it and is what a press on its middle finds.
TEST(Kit, EveryControlStaysReachableAtEveryWindowSize)
{
    Fixture f;
    UIMessage* box = UIManager::MessageBoxIndirect("Notice", "Really leave the level?", {}, "No", {}, "Yes");
    ASSERT_NE(box, nullptr);
    f.world.Play(0.5f);
    std::vector<Engine::Selectable*> controls;
    box->Owner().GetComponentsInChildren(controls);
    // Without this minimum, a box with no controls would pass the loops below unchecked.
    ASSERT_GE(controls.size(), 2u);
    for (const Engine::Vec2 screen : {Engine::Vec2{320, 480}, Engine::Vec2{3840, 2160}, Engine::Vec2{540, 960},
                                      Engine::Vec2{1440, 2560}, Engine::Vec2{2160, 3840}}) {
        // The same open box goes through all the sizes, so this also covers a window resized under
        // a dialog. The frame after it lets the layout follow before any rectangle is read.
        Engine::Camera::SetScreenSize(screen);
        f.world.Frame();
        for (const Engine::Selectable* control : controls) {
            // A control that is switched off offers nothing to press, so neither its bounds nor
            // its hit counts.
            if (!control->Owner().ActiveInHierarchy())
                continue;
            const Engine::Rect bounds = control->Rect().ScreenRect();
            const std::string where =
                control->Owner().Name() + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
            EXPECT_GE(bounds.min.x, 0) << where;
            EXPECT_GE(bounds.min.y, 0) << where;
            EXPECT_LE(bounds.max.x, screen.x) << where;
            EXPECT_LE(bounds.max.y, screen.y) << where;
            const Engine::Graphic* hit = Engine::Canvas::RaycastAll(bounds.Center());
            // An assertion, because the next line dereferences the hit.
            ASSERT_NE(hit, nullptr) << where;
            // A press may land on a graphic below the control, such as a caption, so belonging to
            // the control's subtree is enough. A graphic from elsewhere would mean that something
            // covers the control.
            EXPECT_TRUE(hit->Owner().IsChildOf(control->Owner())) << where << " finds " << hit->Owner().Name();
        }
    }
}

} // namespace
} // namespace ZorvFrame::UI
