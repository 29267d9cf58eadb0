#pragma once

// Draws one sprite in the world: the pieces, cell tiles, effects and backgrounds. The sprite keeps its design size
// (`Sprite::PIXELS_PER_UNIT` design pixels a world unit) and its pivot, and the object's transform turns, scales and
// places it. Beyond the plain picture it draws a nine-slice frame stretched to a size, a picture repeated over a
// size, and a picture filled part of the way (a bar or a clock hand), in a tint, flipped, and blended normally,
// additively or by multiplication. Hiding it is `SetEnabled(false)`.

#include "engine/render/Renderer.h"
#include "engine/render/SpriteTarget.h"

#include <cstdint>

namespace Engine {

struct Sprite;

enum class SpriteDrawMode : uint8_t { Simple, Sliced, Tiled, Filled };

// Horizontal fills from the left (origin 0) or the right (1); vertical from the bottom (0) or the top (1); radial
// fills clockwise around the centre, starting at the bottom (0), left (1), top (2) or right (3).
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

class SpriteRenderer : public Renderer, public SpriteTarget {
public:
    void ShowAnimatedSprite(const Engine::Sprite* sprite) override { m_sprite = sprite; }
    const Engine::Sprite* Sprite() const { return m_sprite; }
    void SetSprite(const Engine::Sprite* sprite) { m_sprite = sprite; }

    Engine::Color Color() const override { return m_color; }
    void SetColor(Engine::Color color) override { m_color = color; }

    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    BlendMode Blend() const { return m_blend; }
    void SetBlend(BlendMode blend) { m_blend = blend; }

    SpriteDrawMode DrawMode() const { return m_drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { m_drawMode = mode; }
    // The size in world units (before the object's scale) that a sliced or tiled sprite covers; zero keeps the
    // sprite's own size. Simple and filled sprites always have their own size.
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size) { m_size = size; }
    // What is drawn, in the object's local units, before flipping.
    Vec2 DrawnSize() const;

    FillMethod Fill() const { return m_fillMethod; }
    void SetFill(FillMethod method) { m_fillMethod = method; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = Clamp01(amount); }
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }

    void Draw(DrawContext& context) override;

    // A tiled sprite stops at this many repetitions, so a mistaken size cannot flood the frame.
    static constexpr int MAX_TILES = 1024;

private:
    void DrawSimple(DrawContext& context, const Affine& toScreen, float depth);
    void DrawSliced(DrawContext& context, const Affine& toScreen, float depth);
    void DrawTiled(DrawContext& context, const Affine& toScreen, float depth);
    void DrawFilled(DrawContext& context, const Affine& toScreen, float depth);

    const Engine::Sprite* m_sprite = nullptr;
    Engine::Color m_color;
    Vec2 m_size{0};
    float m_fillAmount = 1;
    int m_fillOrigin = 0;
    SpriteDrawMode m_drawMode = SpriteDrawMode::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    BlendMode m_blend = BlendMode::Alpha;
    bool m_flipX = false;
    bool m_flipY = false;
};

} // namespace Engine
