#pragma once

// What the window's device and the offscreen one share: both draw through an SDL renderer, the window's or a
// software one on a surface. Textures hold straight alpha, since the software renderer has no premultiplied
// blending, and the blend modes are the ones that every SDL renderer has.

#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"

#include <span>
#include <vector>

struct SDL_Renderer;

namespace Engine {

class SdlRenderDevice : public RenderDevice {
public:
    ~SdlRenderDevice() override;

    Vec2 Size() const override;

    std::unique_ptr<Texture> CreateTexture(std::string name, const Image& image) override;
    std::unique_ptr<Texture> LoadTexture(const std::filesystem::path& path) override;

    void BeginFrame(Color background) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;

    Image ReadPixels() const override;
    int DrawCallsLastFrame() const override { return m_drawCallsLastFrame; }

    // The renderer's name, as SDL calls it ("software", "opengl", ...).
    std::string RendererName() const;
    bool IsSoftware() const;

protected:
    SdlRenderDevice() = default;
    // Takes the renderer; it is destroyed with the device.
    void SetRenderer(SDL_Renderer* renderer)
    {
        m_renderer = renderer;
        m_software = -1;
    }
    // Destroys the renderer and with it every texture, before what it draws into goes.
    void ReleaseRenderer();
    SDL_Renderer* Renderer() const { return m_renderer; }
    Image ReadRenderer() const;

private:
    class SdlTexture;
    friend class SdlTexture;

    bool IsSoftware();
    // Whether two triangles, by six indices into the vertices, make a small upright rectangle whose texture a
    // plain copy of its picture shows as it is; and adding them with their four corners shared.
    static bool IsPlainCopy(std::span<const Vertex> vertices, const int* six);
    void AddShared(std::span<const Vertex> vertices, const int* six);

    SDL_Renderer* m_renderer = nullptr;
    int m_software = -1; // not yet asked
    // The batch being drawn: its corners and their triangles.
    std::vector<Vertex> m_batch;
    std::vector<int> m_batchIndices;
    // Destroying the renderer destroys its textures, so any that outlive the device are told.
    std::vector<SdlTexture*> m_textures;
    int m_drawCalls = 0;
    int m_drawCallsLastFrame = 0;
};

} // namespace Engine
