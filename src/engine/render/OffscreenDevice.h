#pragma once

// A drawing device that needs no display: SDL's software renderer drawing into a picture in memory. Headless runs,
// tests and pictures of a frame draw with it exactly as the window does.

#include "engine/render/SdlRenderDevice.h"

struct SDL_Surface;

namespace Engine {

class OffscreenDevice : public SdlRenderDevice {
public:
    // Throws std::runtime_error when the picture cannot be made.
    OffscreenDevice(int width, int height);
    ~OffscreenDevice() override;

private:
    SDL_Surface* m_surface = nullptr;
};

} // namespace Engine
