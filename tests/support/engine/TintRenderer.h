#pragma once

// A renderer that draws nothing and keeps the tint it is given, for tests of what fades and colours things.

#include "engine/render/Renderer.h"

namespace Engine {

class TintRenderer : public Renderer {
public:
    void Draw(DrawContext& /*context*/) override {}
    Engine::Color Color() const override { return m_color; }
    void SetColor(Engine::Color color) override { m_color = color; }

private:
    Engine::Color m_color = Engine::Color::WHITE;
};

} // namespace Engine
