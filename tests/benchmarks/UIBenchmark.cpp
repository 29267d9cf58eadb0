/*
 * Times three costs of the UI: opening a message box, a frame in which nothing changes, and a
 * label with a new text every frame. Each benchmark builds a Screen, which installs the current
 * render device and the sprite folder and creates the UI manager, then advances the world and
 * calls Draw. Layouts, shapings and allocations are reported as counters beside the time, and
 * nothing here fails on their values.
 */
#include "engine/assets/TemplateLibrary.h"
#include "engine/platform/Folders.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIMessage.h"
#include "support/engine/AllocationCounter.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"
#include "support/engine/render/FakeRenderDevice.h"

#include <benchmark/benchmark.h>

#include <string>

namespace ZorvFrame::UI {

namespace {

using Engine::Object;

// The game's own templates over the built atlases, and a UI manager on a 1080x1920 screen.
struct Screen {
    // The device and the sprite folder are set before any object is created, and the camera exists
    // before the manager is initialised.
    Screen() : library(Engine::Folders::Current().resources)
    {
        Engine::RenderDevice::SetCurrent(&device);
        Engine::Sprites::SetFolder(Engine::Folders::Current().resources);
        Object::Create("Camera").AddComponent<Engine::Camera>();
        manager = &Object::Create("UI").AddComponent<UIManager>();
        manager->OnInitialize();
    }
    ~Screen()
    {
        // Sprites are unloaded while the device is still current. The global pointer is then
        // cleared, because the device it points to is a member and dies right after this body.
        Engine::Sprites::UnloadAll();
        Engine::RenderDevice::SetCurrent(nullptr);
    }

    void Draw()
    {
        // One list serves every draw, so it is emptied first and holds a single frame's drawing.
        list.Clear();
        Engine::DrawContext context{list, manager->Canvas().Camera(), {}, 0};
        manager->Canvas().Draw(context);
    }

    // The order of these members matters: the twins and the world are built before the library and
    // destroyed after it.
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Engine::Testing::FakeRenderDevice device;
    Engine::TemplateLibrary library;
    UIManager* manager;
    Engine::DrawList list;
};

// Opening the message box once its template has been read: the objects, the layout and the first drawing.
void OpenCachedDialog(benchmark::State& state)
{
    Screen screen;
    const auto open = [&] {
        UIMessage* box = UIManager::MessageBoxIndirect("Notice", "Really leave the level?", {}, "No", {}, "Yes");
        // No world frame runs between opening and drawing, so the layout is asked for here to be
        // part of the measured time.
        Engine::Canvas::LayoutAll();
        screen.Draw();
        return box;
    };
    // This first opening is left out of the timing, since it may have to read the template.
    UIMessage* warm = open();
    if (!warm) {
        state.SkipWithError("the message box did not open");
        return;
    }
    warm->OnClose();
    screen.world.Frame();
    for (auto _ : state) {
        UIMessage* box = open();
        // Closing the box and the frame after it are not timed; they only clear the screen for the
        // next opening.
        state.PauseTiming();
        box->OnClose();
        screen.world.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenCachedDialog)->Unit(benchmark::kMicrosecond);

// A frame with a dialog open in which nothing changes: nothing is laid out or shaped.
void IdleFrameWithADialog(benchmark::State& state)
{
    Screen screen;
    UIManager::MessageBoxIndirect("Notice", "Really leave the level?", {}, "No", {}, "Yes");
    screen.world.Play(1);
    screen.Draw();
    // Read after one frame and one drawing, so the work of opening the dialog is not counted
    // against the idle frames.
    const uint64_t layouts = Engine::Canvas::LayoutCount();
    const uint64_t shapes = Engine::TextLayout::ShapeCount();
    for (auto _ : state) {
        screen.world.Frame();
        screen.Draw();
    }
    state.counters["layouts"] = static_cast<double>(Engine::Canvas::LayoutCount() - layouts);
    state.counters["shapes"] = static_cast<double>(Engine::TextLayout::ShapeCount() - shapes);
}
BENCHMARK(IdleFrameWithADialog)->Unit(benchmark::kMicrosecond);

// A coin counter whose number changes every frame: the label's side of it, shaping and drawing the new number.
void CanvasCounterChangingEveryFrame(benchmark::State& state)
{
    Screen screen;
    Object& counter = Object::Create("Coins", &screen.manager->Root(UILayer::Type::Hud));
    auto& label = counter.AddComponent<Engine::Label>();
    label.Rect().SetSizeDelta({200, 80});
    screen.world.Frame();
    int coins = 1000;
    uint64_t allocations = 0;
    uint64_t frames = 0;
    std::string text;
    for (auto _ : state) {
        const Engine::Testing::AllocationScope scope;
        // The first text is 1001. The remainder keeps the number to five digits: after 99999 comes
        // 0.
        text = std::to_string(++coins % 100000);
        label.SetText(text);
        screen.world.Frame();
        screen.Draw();
        // The first frame is left out, as its buffers may still be growing.
        if (frames++ > 0)
            allocations += scope.Allocations();
    }
    // Ten frames have nine counted ones, hence the division by frames - 1; a single frame reports
    // 0 instead of dividing by zero.
    state.counters["allocationsPerFrame"] = frames > 1 ? static_cast<double>(allocations) / (frames - 1) : 0;
}
BENCHMARK(CanvasCounterChangingEveryFrame)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace ZorvFrame::UI
