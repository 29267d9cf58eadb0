/*
 * Runs the game from opening its device to putting back what it replaced. Run calls Open, which
 * chooses a window, an offscreen device or one that draws nothing, and then plays the world in a
 * headless loop with fixed steps or a windowed loop timed by the clock. Both loops end on one quit
 * flag, which Quit and the signal handler set. The destructor restores the earlier device, screen
 * size and signal handlers.
 */
#include "engine/app/Application.h"

#include "engine/app/WindowEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawingPhase.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/SdlDevice.h"

#include <SDL.h>
#include <fmt/format.h>

#include <atomic>
#include <csignal>
#include <stdexcept>

namespace Engine {

namespace {

// Long enough that a game in the background costs next to nothing, short enough that a signal ends it promptly.
constexpr int BACKGROUND_WAIT_MILLISECONDS = 250;

// Static because a signal handler has no object to reach.
std::atomic<bool> s_quitting = false;
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler may only touch a lock-free flag");

struct sigaction s_previousInterrupt;
struct sigaction s_previousTerminate;

extern "C" void OnQuitSignal(int)
{
    s_quitting.store(true);
}

void InstallQuitSignals()
{
    // The zeroed flags leave out SA_RESTART, so a signal also interrupts a blocking system call.
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &s_previousInterrupt);
    sigaction(SIGTERM, &action, &s_previousTerminate);
}

void RestoreQuitSignals()
{
    sigaction(SIGINT, &s_previousInterrupt, nullptr);
    sigaction(SIGTERM, &s_previousTerminate, nullptr);
}

// Without a display SDL falls back on drivers whose windows nobody sees; they count only when asked for by name.
bool HasScreen()
{
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy")
        return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The hint may list several drivers separated by commas, hence a search and not a comparison.
    return asked && std::string_view(asked).find(driver) != std::string_view::npos;
}

double SecondsBetween(uint64_t from, uint64_t to)
{
    // The counters are unsigned, so from must not be later than to.
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

Application::Application(ApplicationOptions options)
    : m_options(std::move(options)), m_world(std::make_unique<Engine::World>())
{
    // The flag outlives an Application, so an earlier quit must be cleared. Doing it before the
    // handlers go in keeps a signal that arrives right after them.
    s_quitting = false;
    InstallQuitSignals();
    s_current = this;
}

Application::~Application()
{
    // Both were built on the world, and the drawing on the device as well, so they go first.
    m_events.reset();
    m_drawing.reset();
    // What the scene holds may hold textures, which go before the device that made them.
    m_world.reset();
    // If another device has become current since, it stays. After a failed Open there is nothing
    // to put back.
    if (m_open && RenderDevice::Current() == m_device.get()) {
        RenderDevice::SetCurrent(m_previousDevice);
        Camera::SetScreenSize(m_previousScreenSize);
    }
    // Only an alias of the window that m_device owns.
    m_window = nullptr;
    m_device.reset();
    // Set even when Open failed after starting video, and done last because the window needs the
    // subsystem.
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    RestoreQuitSignals();
    if (s_current == this)
        s_current = nullptr;
}

void Application::Quit()
{
    s_quitting.store(true);
}

bool Application::IsQuitting()
{
    return s_quitting.load();
}

void Application::SetTargetFrameRate(int framesPerSecond)
{
    // Zero means no limit, and negative rates become zero.
    if (s_current)
        s_current->m_options.frameRate = std::max(framesPerSecond, 0);
}

void Application::SetVerticalSync(bool on)
{
    if (!s_current)
        return;
    // Kept in the options as well, so a call before Open takes effect when the window is made.
    s_current->m_options.vsync = on;
    if (s_current->m_window)
        s_current->m_window->SetVsync(on);
}

// A second call changes nothing. After a failure m_open stays false, and the message has already
// gone to stderr.
bool Application::Open()
{
    if (m_open)
        return true;
    if (m_options.captureFrame > 0 && m_options.headless && !m_options.draw) {
        fmt::print(stderr, "A frame can only be captured where it is drawn\n");
        return false;
    }

    if (m_options.headless) {
        if (m_options.draw) {
            try {
                m_device = std::make_unique<OffscreenDevice>(m_options.width, m_options.height);
            } catch (const std::runtime_error& error) {
                fmt::print(stderr, "{}\n", error.what());
                return false;
            }
        } else {
            m_device = std::make_unique<NullRenderDevice>(Vec2(m_options.width, m_options.height));
        }
    } else {
        // The loop handles the quit signals itself, the same way with and without a window.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            fmt::print(stderr, "{} needs a display: {}\n", m_options.title, SDL_GetError());
            return false;
        }
        // Noted before the next checks, so that the destructor shuts video down even if one of
        // them fails.
        m_videoStarted = true;
        if (!HasScreen()) {
            fmt::print(stderr, "{} needs a display: no X11 or Wayland display was found\n", m_options.title);
            return false;
        }
        SdlDevice::Options window;
        window.title = m_options.title;
        window.width = m_options.width;
        window.height = m_options.height;
        window.vsync = m_options.vsync;
        std::string error;
        std::unique_ptr<SdlDevice> device = SdlDevice::Open(window, error);
        if (!device) {
            fmt::print(stderr, "{} cannot open its window: {}\n", m_options.title, error);
            return false;
        }
        // Taken before the move, which empties the local pointer.
        m_window = device.get();
        m_device = std::move(device);
        m_events = std::make_unique<WindowEvents>(*m_world);
    }

    // Both must be read before the new device and its size replace them.
    m_previousDevice = RenderDevice::Current();
    m_previousScreenSize = Camera::ScreenSize();
    RenderDevice::SetCurrent(m_device.get());
    // Undrawn frames still have a screen, which touches and layouts are measured on.
    Camera::SetScreenSize(m_device->Size());
    // A window is drawn whatever m_options.draw says; only a headless run can go without.
    if (m_options.draw || !m_options.headless)
        m_drawing = std::make_unique<DrawingPhase>(*m_world, *m_device);
    m_open = true;
    return true;
}

int Application::Run()
{
    if (!Open())
        return 1;
    return m_options.headless ? RunHeadless() : RunWindow();
}

int Application::RunHeadless()
{
    bool captured = true;
    while (!IsQuitting() && (m_options.frames == 0 || m_framesPlayed < m_options.frames)) {
        // The step is fixed, so the game time played depends on the number of frames and not on
        // the machine's speed. A frame count of 0 sets no limit.
        m_world->Frame(HEADLESS_FRAME_SECONDS);
        ++m_framesPlayed;
        // CaptureIfDue stands on the left so that it still runs after an earlier failure.
        captured = CaptureIfDue() && captured;
    }
    return captured ? 0 : 1;
}

int Application::RunWindow()
{
    bool captured = true;
    uint64_t last = SDL_GetPerformanceCounter();
    for (;;) {
        const bool away = m_events->InBackground();
        // In the background this waits for events instead of spinning; in front it returns at
        // once.
        m_events->Pump(away ? BACKGROUND_WAIT_MILLISECONDS : 0, m_window->PixelsPerPoint(), m_window->Size());
        if (m_events->QuitRequested() || IsQuitting())
            break;
        const bool repaint = m_events->TakeRepaint();
        // Asked again because Pump may just have changed the answer.
        if (m_events->InBackground()) {
            if (repaint)
                m_drawing->Draw();
            // The time away is not played as one long frame.
            last = SDL_GetPerformanceCounter();
            continue;
        }

        const uint64_t start = SDL_GetPerformanceCounter();
        const auto elapsed = static_cast<float>(SecondsBetween(last, start));
        last = start;
        // The window has to know before the frame is drawn. m_framesPlayed counts finished frames,
        // so the coming one is one more: capturing frame 1 is requested at 0.
        if (m_options.captureFrame == m_framesPlayed + 1)
            m_window->CaptureNextFrame();
        m_world->Frame(elapsed);
        ++m_framesPlayed;
        captured = CaptureIfDue() && captured;

        // At 60 frames per second a frame has about 16.7 ms; if 10 are spent, the delay is cut to
        // whole milliseconds and waits 6.
        const double frameSeconds = m_options.frameRate > 0 ? 1.0 / m_options.frameRate : 0.0;
        const double spent = SecondsBetween(start, SDL_GetPerformanceCounter());
        if (spent < frameSeconds)
            SDL_Delay(static_cast<uint32_t>((frameSeconds - spent) * 1000));
    }
    return captured ? 0 : 1;
}

bool Application::CaptureIfDue()
{
    // True also when no capture is due, so only a failed save turns the exit code into 1.
    if (m_options.captureFrame == 0 || m_framesPlayed != m_options.captureFrame)
        return true;
    if (!SavePng(m_device->ReadPixels(), m_options.capturePath))
        return false;
    fmt::print(stderr, "Frame {} is in {}\n", m_framesPlayed, m_options.capturePath.string());
    return true;
}

} // namespace Engine
