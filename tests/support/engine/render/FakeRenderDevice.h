#pragma once

// A drawing device that keeps nothing on a screen: textures know only their size, a PNG is read as far as its
// header, and a frame is counted. Tests that load atlases or draw a frame make one; it is the current device while
// it lives.

#include "engine/render/RenderDevice.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Testing {

class FakeTexture : public Texture {
public:
    FakeTexture(std::string name, int width, int height) : Texture(std::move(name), width, height) {}
};

class FakeRenderDevice : public RenderDevice {
public:
    FakeRenderDevice();
    ~FakeRenderDevice() override;

    Vec2 Size() const override { return {1080, 1920}; }
    std::unique_ptr<Texture> CreateTexture(std::string name, const Image& image) override;
    // Reads the width and height from the file's PNG header; none for a file that is not a PNG.
    std::unique_ptr<Texture> LoadTexture(const std::filesystem::path& path) override;

    void BeginFrame(Color /*background*/) override {}
    void Draw(const DrawList& list) override;
    void EndFrame() override { ++m_frames; }
    Image ReadPixels() const override { return {}; }
    int DrawCallsLastFrame() const override { return m_drawCalls; }

    // Every file that LoadTexture was asked for, in order.
    const std::vector<std::filesystem::path>& Loaded() const { return m_loaded; }
    int Frames() const { return m_frames; }

private:
    RenderDevice* m_previous;
    std::vector<std::filesystem::path> m_loaded;
    int m_drawCalls = 0;
    int m_frames = 0;
};

} // namespace Engine::Testing
