#pragma once

// A text in the world, such as a floating score: one textured quad at its object's position, turned and scaled
// with the object. Sizes are in design pixels (Sprite::PIXELS_PER_UNIT to a world unit), like a sprite's, and the
// text is rasterised at the size that it covers on the screen, so it stays sharp on any window. The object's
// position is the centre of the text's box; without a box, the point that the text is aligned on.

#include "engine/render/Renderer.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextStyle.h"

#include <memory>
#include <string>

namespace Engine {

class TextRenderer : public Renderer, public TextLabel {
public:
    const std::string& Text() const override { return m_text; }
    void SetText(std::string text) override;

    // Sizes in design pixels.
    const TextStyle& Style() const { return m_style; }
    void SetStyle(TextStyle style);
    // The room the text has, in world units before the object's scale; 0 leaves a direction unbounded.
    Vec2 BoxSize() const { return m_boxSize; }
    void SetBoxSize(Vec2 size);
    // The language tag the text is shaped for; empty follows the game's language.
    const std::string& Language() const { return m_language; }
    void SetLanguage(std::string tag);

    // A tint over the style's colours, for fades.
    Engine::Color Color() const override { return m_tint; }
    void SetColor(Engine::Color color) override { m_tint = color; }

    void Draw(DrawContext& context) override;

    // What the last drawn frame showed, or none before one.
    const RenderedText* Rendered() const { return m_rendered.get(); }

private:
    // The object's scale in steps of a quarter octave, so that a text that is being scaled does not rasterise on
    // every frame.
    static float RasterScale(float exact);

    std::string m_text;
    TextStyle m_style;
    Vec2 m_boxSize{0};
    std::string m_language;
    Engine::Color m_tint;
    BlendMode m_blend = BlendMode::Alpha;

    std::shared_ptr<const RenderedText> m_rendered;
    float m_renderedScale = 0;
    uint32_t m_renderedGeneration = 0;
    bool m_dirty = true;
};

} // namespace Engine
