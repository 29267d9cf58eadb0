#pragma once

// The templates that pieces and cell properties are made from, one for each kind, so that the pools key on them.

#include "content/Kinds.h"

namespace Engine {
class Template;
struct Sprite;
class SpriteRenderer;
} // namespace Engine

namespace ZorvKel3 {

class PieceTemplates {
public:
    // None for a kind that nothing builds.
    static const Engine::Template* Element(ZorvKel3::Type type);
    static const Engine::Template* Property(PropertyType type);
    // A sprite that swells and fades where a piece broke.
    static const Engine::Template* Ghost();
    // The pooled effect of a layer that breaks away from a cell property.
    static const Engine::Template* PropertyBurstFx();
    // The art of a cell property with `count` layers left (a cracker's or tunnel's colour picks its art); none for
    // a kind that shows nothing of its own, such as a wall, whose sides its template draws.
    static const Engine::Sprite* PropertySprite(PropertyType type, int count, ElementColor color);
    // How many layers the art of a layered kind draws; 0 for the others.
    static int LayerCount(PropertyType type);
    // Draws `sprite` on `renderer` at the cells' scale, where a cell's art is 110 pixels for the 1.5-unit cell.
    static void ShowCellArt(Engine::SpriteRenderer& renderer, const Engine::Sprite* sprite);

    // Drawing order of the board's layers.
    static constexpr int FLOOR_LAYER = 0;
    static constexpr int PIECE_LAYER = 10;
    static constexpr int COVER_LAYER = 20;
};

} // namespace ZorvKel3
