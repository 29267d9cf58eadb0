#pragma once

// Draws one sprite in the world: the pieces, cell tiles, effects and backgrounds. The sprite keeps its design size
// (`Sprite::PIXELS_PER_UNIT` design pixels a world unit) and its pivot, and the object's transform turns, scales and
// places it. Beyond the plain picture it draws a nine-slice frame stretched to a size, a picture repeated over a
// size, and a picture filled part of the way (a bar or a clock hand), in a tint, flipped, and blended normally,
// additively or by multiplication. Hiding it is `SetEnabled(false)`.

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteTarget.h"

#include <cstdint>

namespace Engine {

enum class SpriteDrawMode : uint8_t { Simple, Sliced, Tiled, Filled };

// Horizontal fills from the left (origin 0) or the right (1); vertical from the bottom (0) or the top (1); radial
// fills clockwise around the centre, starting at the bottom (0), left (1), top (2) or right (3).
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

// The geometry of one sprite in a rectangle of local units, shared by the world's sprites and the canvas's images:
// the world measures a sprite in world units (`Sprite::PIXELS_PER_UNIT` design pixels each), the canvas in design
// pixels. It adds the triangles that a transform places on the screen.
struct SpriteShape {
    const Engine::Sprite* sprite = nullptr;
    Engine::Color color;
    Vec2 size{0}; // of a sliced or tiled sprite, in local units; zero keeps the sprite's own size
    float pixelsPerUnit = Engine::Sprite::PIXELS_PER_UNIT;
    float fillAmount = 1;
    int fillOrigin = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    BlendMode blend = BlendMode::Alpha;

    // A tiled sprite stops at this many repetitions, so a mistaken size cannot flood the frame.
    static constexpr int MAX_TILES = 1024;

    // What is drawn, in local units.
    Vec2 DrawnSize() const;
    // The sprite's own size in local units, and the offset of its pivot from the lower left.
    Vec2 NaturalSize() const;
    void Draw(DrawList& list, const SortKey& key, const Affine& toScreen) const;

private:
    void DrawSimple(DrawList& list, const SortKey& key, const Affine& toScreen) const;
    void DrawSliced(DrawList& list, const SortKey& key, const Affine& toScreen) const;
    void DrawTiled(DrawList& list, const SortKey& key, const Affine& toScreen) const;
    void DrawFilled(DrawList& list, const SortKey& key, const Affine& toScreen) const;
};

class SpriteRenderer : public Renderer, public SpriteTarget {
public:
    void ShowAnimatedSprite(const Engine::Sprite* sprite) override { m_shape.sprite = sprite; }
    const Engine::Sprite* Sprite() const { return m_shape.sprite; }
    void SetSprite(const Engine::Sprite* sprite) { m_shape.sprite = sprite; }

    Engine::Color Color() const override { return m_shape.color; }
    void SetColor(Engine::Color color) override { m_shape.color = color; }

    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    BlendMode Blend() const { return m_shape.blend; }
    void SetBlend(BlendMode blend) { m_shape.blend = blend; }

    SpriteDrawMode DrawMode() const { return m_shape.drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { m_shape.drawMode = mode; }
    // The size in world units (before the object's scale) that a sliced or tiled sprite covers; zero keeps the
    // sprite's own size. Simple and filled sprites always have their own size.
    Vec2 Size() const { return m_shape.size; }
    void SetSize(Vec2 size) { m_shape.size = size; }
    // What is drawn, in the object's local units, before flipping.
    Vec2 DrawnSize() const { return m_shape.DrawnSize(); }

    FillMethod Fill() const { return m_shape.fillMethod; }
    void SetFill(FillMethod method) { m_shape.fillMethod = method; }
    float FillAmount() const { return m_shape.fillAmount; }
    void SetFillAmount(float amount) { m_shape.fillAmount = Clamp01(amount); }
    int FillOrigin() const { return m_shape.fillOrigin; }
    void SetFillOrigin(int origin) { m_shape.fillOrigin = origin; }

    void Draw(DrawContext& context) override;

    static constexpr int MAX_TILES = SpriteShape::MAX_TILES;

private:
    SpriteShape m_shape;
    bool m_flipX = false;
    bool m_flipY = false;
};

} // namespace Engine
