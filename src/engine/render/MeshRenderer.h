#pragma once

// Draws a run-time mesh with the object's transform, in one texture (an atlas page) or in plain colour, tinted and
// blended like a sprite. The renderer owns its mesh; building a new one replaces it.

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <vector>

namespace Engine {

class Texture;

class MeshRenderer : public Renderer {
public:
    // None until a mesh is set.
    const Engine::Mesh* Mesh() const { return m_mesh ? &*m_mesh : nullptr; }
    void SetMesh(Engine::Mesh mesh);
    void ClearMesh();

    // The mesh's uv are read on this texture as they stand; none draws the vertex colours alone.
    const Engine::Texture* Texture() const { return m_texture; }
    void SetTexture(const Engine::Texture* texture) { m_texture = texture; }

    Engine::Color Color() const override { return m_color; }
    void SetColor(Engine::Color color) override { m_color = color; }
    BlendMode Blend() const { return m_blend; }
    void SetBlend(BlendMode blend) { m_blend = blend; }

    void Draw(DrawContext& context) override;

private:
    std::optional<Engine::Mesh> m_mesh;
    std::vector<Vertex> m_screenVertices; // kept between frames so that drawing allocates nothing
    const Engine::Texture* m_texture = nullptr;
    Engine::Color m_color;
    BlendMode m_blend = BlendMode::Alpha;
};

} // namespace Engine
