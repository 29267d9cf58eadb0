#pragma once

// One picture of an atlas: where it lies on its page, how large it is in design pixels (the units that the art is
// drawn in: screens are designed at 1080x1920), its pivot and its nine-slice borders.

#include "engine/core/Math.h"

#include <glm/vec4.hpp>

#include <string>

namespace Engine {

class Texture;

struct Sprite {
    // Design pixels for one world unit, for sprites drawn in the world rather than on the canvas.
    static constexpr float PIXELS_PER_UNIT = 100;

    std::string name;
    const Texture* texture = nullptr;
    Rect uv;             // on the page, from 0 to 1, y down as the page is stored
    Vec2 size{0};        // in design pixels
    Vec2 pivot{0.5f};    // from the lower left, in fractions of the size
    glm::vec4 border{0}; // nine-slice insets in design pixels: left, bottom, right, top

    Vec2 WorldSize() const { return size / PIXELS_PER_UNIT; }
    bool IsSliced() const { return border != glm::vec4(0); }
};

} // namespace Engine
