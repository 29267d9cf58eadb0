/*
 * Owns the surface that a software renderer draws into, and keeps it alive for as long as that
 * renderer.
 */
#include "engine/render/OffscreenDevice.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace Engine {

OffscreenDevice::OffscreenDevice(int width, int height)
{
    // A width or height of zero or less becomes 1.
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (!m_surface)
        throw std::runtime_error(std::string("Cannot make an offscreen picture: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!renderer) {
        // The destructor does not run when a constructor throws, so the surface is freed here.
        SDL_FreeSurface(m_surface);
        throw std::runtime_error(std::string("Cannot draw offscreen: ") + SDL_GetError());
    }
    SetRenderer(renderer);
}

OffscreenDevice::~OffscreenDevice()
{
    // The renderer goes first: it draws into the surface.
    ReleaseRenderer();
    SDL_FreeSurface(m_surface);
}

} // namespace Engine
