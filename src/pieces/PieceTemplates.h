#pragma once

// The templates that pieces and cell properties are made from, one for each kind, so that the pools key on them.

#include "content/Kinds.h"

namespace Engine {
class Template;
}

namespace ZorvKel3 {

class PieceTemplates {
public:
    // None for a kind that nothing builds.
    static const Engine::Template* Element(ZorvKel3::Type type);
    static const Engine::Template* Property(PropertyType type);

    // Drawing order of the board's layers.
    static constexpr int FLOOR_LAYER = 0;
    static constexpr int PIECE_LAYER = 10;
    static constexpr int COVER_LAYER = 20;
};

} // namespace ZorvKel3
