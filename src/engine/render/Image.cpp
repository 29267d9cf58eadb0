/*
 * Moves pictures between PNG files and straight RGBA bytes in memory, with SDL surfaces as the
 * go-between. Loading turns whatever format the file decodes to into four bytes a pixel and closes
 * up any padding between rows; saving wraps the same tight bytes in a surface without copying
 * them. Both print the reason for a failure and report it in what they return.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>
#include <system_error>

namespace Engine {

uint32_t Image::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    // Rows follow each other without padding: pixel (2, 1) of an image 10 wide starts at byte (1 *
    // 10 + 2) * 4 = 48. Widening y first keeps the product out of int range limits.
    const uint8_t* pixel = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    return uint32_t(pixel[0]) << 24 | uint32_t(pixel[1]) << 16 | uint32_t(pixel[2]) << 8 | uint32_t(pixel[3]);
}

std::optional<Image> LoadPng(const std::filesystem::path& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        fmt::print(stderr, "Cannot read the picture {}: {}\n", path.string(), IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 fixes the order of the bytes, not of a packed integer, so red comes first in memory
    // on any machine. The conversion makes a new surface, which is why the loaded one can go
    // before the result is checked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        fmt::print(stderr, "Cannot read the picture {}: {}\n", path.string(), SDL_GetError());
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        // Row by row, because a surface's pitch may be larger than width * 4.
        std::memcpy(image.pixels.data() + static_cast<size_t>(row) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool SavePng(const Image& image, const std::filesystem::path& path)
{
    // The surface made below trusts the size it is given, so the byte count must match exactly: a
    // 2 by 3 image needs 24.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        fmt::print(stderr, "Cannot write the picture {}: it has no pixels\n", path.string());
        return false;
    }
    // The surface only borrows the pixels, and never writes to them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        fmt::print(stderr, "Cannot write the picture {}: {}\n", path.string(), SDL_GetError());
        return false;
    }
    // A reader never sees half a picture: it is written beside its place, then moved there.
    std::filesystem::path partial = path;
    partial += ".partial";
    const bool written = IMG_SavePNG(surface, partial.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written) {
        fmt::print(stderr, "Cannot write the picture {}: {}\n", path.string(), IMG_GetError());
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    // The error-code overload reports a failed move without throwing. The message must be printed
    // before the clean-up, which overwrites the same error.
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        fmt::print(stderr, "Cannot write the picture {}: {}\n", path.string(), error.message());
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

} // namespace Engine
