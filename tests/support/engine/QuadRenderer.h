#pragma once

// A renderer for tests: a plain or textured rectangle of a given size in world units, centred on its object, that
// remembers which cameras drew it.

#include "engine/render/Renderer.h"

#include <vector>

namespace Engine::Testing {

class QuadRenderer : public Renderer {
public:
    explicit QuadRenderer(Vec2 size = {1, 1}, Engine::Color color = Engine::Color::WHITE,
                          const Texture* texture = nullptr, BlendMode blend = BlendMode::Alpha)
        : m_size(size), m_color(color), m_texture(texture), m_blend(blend)
    {
    }

    void Draw(DrawContext& context) override;
    Engine::Color Color() const override { return m_color; }
    void SetColor(Engine::Color color) override { m_color = color; }

    // The camera's rank in each drawing since the last Forget.
    const std::vector<int>& DrawnBy() const { return m_drawnBy; }
    void Forget() { m_drawnBy.clear(); }

private:
    Vec2 m_size;
    Engine::Color m_color;
    const Texture* m_texture;
    BlendMode m_blend;
    std::vector<int> m_drawnBy;
};

} // namespace Engine::Testing
