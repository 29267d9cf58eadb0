#pragma once

// A drawing device that draws nothing: it takes the frame's list and counts what a real device would have drawn.
// Headless runs that need no pictures, and tests of what is drawn rather than how it looks, use it.

#include "engine/render/RenderDevice.h"

namespace Engine {

class NullRenderDevice : public RenderDevice {
public:
    explicit NullRenderDevice(Vec2 size = {1080, 1920}) : m_size(size) {}

    Vec2 Size() const override { return m_size; }
    void SetSize(Vec2 size) { m_size = size; }

    std::unique_ptr<Texture> CreateTexture(std::string name, const Image& image) override;
    // Reads the file, so that a missing or broken picture is found here as with any other device.
    std::unique_ptr<Texture> LoadTexture(const std::filesystem::path& path) override;

    void BeginFrame(Color background) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;

    // Nothing: this device keeps no pixels.
    Image ReadPixels() const override { return {}; }
    int DrawCallsLastFrame() const override { return m_drawCallsLastFrame; }

    Color LastBackground() const { return m_background; }
    int FramesDrawn() const { return m_frames; }
    // Triangles that the last frame would have drawn.
    int TrianglesLastFrame() const { return m_trianglesLastFrame; }

private:
    Vec2 m_size;
    Color m_background = Color::BLACK;
    int m_drawCalls = 0;
    int m_drawCallsLastFrame = 0;
    int m_triangles = 0;
    int m_trianglesLastFrame = 0;
    int m_frames = 0;
};

} // namespace Engine
