#pragma once

// The game's window and the renderer that draws into it. The window stands in portrait, can be resized, and is
// sharp on high-density screens: the game draws at the real pixel size of the window's drawable, never stretched.
// It draws with an accelerated renderer where the machine has one, and with SDL's software renderer where it does
// not.

#include "engine/render/SdlRenderDevice.h"

#include <cstdint>
#include <string>

struct SDL_Window;

namespace Engine {

class SdlDevice : public SdlRenderDevice {
public:
    struct Options {
        std::string title = "Velloran";
        int width = 540; // in window points
        int height = 960;
        bool vsync = true;
    };

    // The window, or none with the reason in `error` (there is no display, or it refuses a window).
    static std::unique_ptr<SdlDevice> Open(const Options& options, std::string& error);
    ~SdlDevice() override;

    void EndFrame() override;
    Image ReadPixels() const override;

    // The window keeps no copy of what it showed; this keeps one of the next frame, for ReadPixels.
    void CaptureNextFrame() { m_captureNext = true; }

    // Real pixels for one window point on each axis: above 1 on a high-density screen.
    Vec2 PixelsPerPoint() const;
    // Whether showing a frame waits for the screen's refresh; not every renderer can.
    void SetVsync(bool on);

private:
    SdlDevice() = default;

    SDL_Window* m_window = nullptr;
    bool m_captureNext = false;
    Image m_captured;
};

} // namespace Engine
