#pragma once

// The drawing device: it makes textures, draws a frame's batched list, and shows or captures the result. Its
// backends are the window's renderer (accelerated where the machine can, SDL's software renderer where it cannot)
// and an offscreen one that needs no display, for headless runs, tests and pictures of a frame.

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class DrawList;

// Straight (not premultiplied) RGBA pixels, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    // One pixel as 0xRRGGBBAA; 0 outside the image.
    uint32_t Pixel(int x, int y) const;
};

// A PNG file as straight RGBA; none, with the reason on the console, when it cannot be read.
std::optional<Image> LoadPng(const std::filesystem::path& path);
// Writes the image whole or not at all; false, with the reason on the console, when it cannot.
bool SavePng(const Image& image, const std::filesystem::path& path);

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // The size that is drawn to, in real pixels (a high-density window has more of them than its size in points).
    virtual Vec2 Size() const = 0;

    virtual std::unique_ptr<Texture> CreateTexture(std::string name, const Image& image) = 0;
    // A PNG file; none, with the reason on the console, when it cannot be read.
    virtual std::unique_ptr<Texture> LoadTexture(const std::filesystem::path& path) = 0;

    virtual void BeginFrame(Color background) = 0;
    virtual void Draw(const DrawList& list) = 0;
    virtual void EndFrame() = 0;

    // What the last frame drew, for pictures and tests.
    virtual Image ReadPixels() const = 0;
    virtual int DrawCallsLastFrame() const = 0;

    static RenderDevice* Current() { return s_current; }
    static void SetCurrent(RenderDevice* device) { s_current = device; }

private:
    static inline RenderDevice* s_current = nullptr;
};

} // namespace Engine
