/*
 * Opens a window with a renderer and shows each finished frame in it. Open builds the device step
 * by step and returns null with a reason if a step fails; EndFrame finishes the drawing, takes a
 * picture if one was requested, and then presents. ReadPixels hands back that stored picture, not
 * the window's present contents.
 */
#include "engine/render/SdlDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr int MINIMUM_WIDTH = 180;
constexpr int MINIMUM_HEIGHT = 320;
// Room for the desktop's title bar and panels, so the whole window fits on a small screen.
constexpr float SCREEN_SHARE = 0.9f;

// The size asked for, shrunk as a whole where the screen is smaller.
void FitToScreen(int& width, int& height)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    // One factor for both sides keeps the shape: 1080 by 1920 on a usable 1440 by 900 gives min(1,
    // 1.2, 0.42), so about 456 by 810. The minimums are applied afterwards to each side and can
    // change the shape on a very small screen.
    const float scale =
        std::min({1.0f, SCREEN_SHARE * usable.w / static_cast<float>(width), SCREEN_SHARE * usable.h / height});
    width = std::max(MINIMUM_WIDTH, static_cast<int>(std::lround(width * scale)));
    height = std::max(MINIMUM_HEIGHT, static_cast<int>(std::lround(height * scale)));
}

} // namespace

std::unique_ptr<SdlDevice> SdlDevice::Open(const Options& options, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // From here on an early return destroys the device, and its destructor closes the window, if
    // there is one, and balances the SDL_InitSubSystem above.
    std::unique_ptr<SdlDevice> device(new SdlDevice());
    int width = std::max(options.width, MINIMUM_WIDTH);
    int height = std::max(options.height, MINIMUM_HEIGHT);
    FitToScreen(width, height);
    device->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!device->m_window) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(device->m_window, MINIMUM_WIDTH, MINIMUM_HEIGHT);

    const uint32_t vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(device->m_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    // Falls back to software drawing, without asking for vsync.
    if (!renderer)
        renderer = SDL_CreateRenderer(device->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    device->SetRenderer(renderer);
    return device;
}

SdlDevice::~SdlDevice()
{
    // The renderer belongs to the window, so it goes first.
    ReleaseRenderer();
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDevice::EndFrame()
{
    SdlRenderDevice::EndFrame();
    // Read before presenting, because SDL does not keep the back buffer's contents afterwards. The
    // flag is cleared, so one request takes one frame.
    if (m_captureNext) {
        m_captureNext = false;
        m_captured = ReadRenderer();
    }
    SDL_RenderPresent(Renderer());
}

Image SdlDevice::ReadPixels() const
{
    return m_captured;
}

void SdlDevice::SetVsync(bool on)
{
    SDL_RenderSetVSync(Renderer(), on ? 1 : 0);
}

Vec2 SdlDevice::PixelsPerPoint() const
{
    int pointWidth = 0;
    int pointHeight = 0;
    SDL_GetWindowSize(m_window, &pointWidth, &pointHeight);
    const Vec2 pixels = Size();
    // Falls back to one pixel a point when a size is not positive, which also avoids dividing by
    // zero. A window 540 points wide with 1080 pixels gives 2.
    if (pointWidth <= 0 || pointHeight <= 0 || pixels.x <= 0 || pixels.y <= 0)
        return Vec2(1);
    return {pixels.x / pointWidth, pixels.y / pointHeight};
}

} // namespace Engine
