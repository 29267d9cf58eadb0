#pragma once

// The program around the game: it owns the world, the drawing device and the main loop. In a window it plays frames
// with the real time that has passed, until the window is closed, the program is interrupted or the game quits;
// each ends the run cleanly at the end of a frame. In the background it sleeps until the window comes back. Headless,
// it plays a given number of frames of 1/60 s as fast as it can, drawing offscreen or not at all, and can keep a
// picture of one of them.

#include "engine/scene/World.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class DrawingPhase;
class RenderDevice;
class SdlDevice;
class WindowEvents;

struct ApplicationOptions {
    std::string title = "Velloran";
    // The window's size in points, or the headless picture's in pixels.
    int width = 540;
    int height = 960;

    bool headless = false;
    // Headless: whether frames are drawn (offscreen) or only played, on a device that counts and draws nothing.
    bool draw = true;
    // Headless: how many frames to play; 0 plays until the game quits.
    uint64_t frames = 0;
    // The frame, counted from 1, whose picture is written to `capturePath`; 0 writes none.
    uint64_t captureFrame = 0;
    std::filesystem::path capturePath;

    // The most frames a second in a window, and whether showing a frame waits for the screen's refresh.
    int frameRate = 60;
    bool vsync = true;
};

class Application {
public:
    static constexpr float HEADLESS_FRAME_SECONDS = 1.0f / 60.0f;

    explicit Application(ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Engine::World& World() { return *m_world; }
    // The device once the application is open; none before.
    RenderDevice* Device() const { return m_device.get(); }
    const ApplicationOptions& Options() const { return m_options; }

    // Opens the window or the offscreen picture. Without a display where the window needs one, it says so on the
    // console and returns false; so do the other failures, each with its reason.
    bool Open();
    // Plays until the end; the program's exit code: 0 after a clean quit.
    int Run();

    // Ends the run at the end of the current frame; safe from a signal handler or another thread.
    static void Quit();
    static bool IsQuitting();

    // The game's own settings of the pace, for the application that runs (no effect when headless, which plays as
    // fast as it can). A rate of 0 sets no limit beyond the screen's refresh.
    static void SetTargetFrameRate(int framesPerSecond);
    static void SetVerticalSync(bool on);

    uint64_t FramesPlayed() const { return m_framesPlayed; }

private:
    int RunWindow();
    int RunHeadless();
    bool CaptureIfDue();

    ApplicationOptions m_options;
    std::unique_ptr<RenderDevice> m_device;
    // The current device and the screen's size from before the application opened, back when it goes.
    RenderDevice* m_previousDevice = nullptr;
    Vec2 m_previousScreenSize{0};
    SdlDevice* m_window = nullptr;
    std::unique_ptr<Engine::World> m_world;
    std::unique_ptr<DrawingPhase> m_drawing;
    std::unique_ptr<WindowEvents> m_events;
    bool m_open = false;
    bool m_videoStarted = false;
    uint64_t m_framesPlayed = 0;

    static inline Application* s_current = nullptr;
};

} // namespace Engine
