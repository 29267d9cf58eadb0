#pragma once

// A colour gradient over a time from 0 to 1: colour keys and alpha keys, blended linearly, as particles colour
// themselves over their lifetime and trails along their length.

#include "engine/core/Math.h"

#include <vector>

namespace Engine {

class Gradient {
public:
    struct ColorKey {
        float time;
        Color color; // its alpha is not used
    };
    struct AlphaKey {
        float time;
        float alpha;
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas);
    // From one colour to another, alpha included.
    static Gradient Between(Color from, Color to);

    Color Evaluate(float time) const;
    bool IsEmpty() const { return m_colors.empty() && m_alphas.empty(); }
    const std::vector<ColorKey>& ColorKeys() const { return m_colors; }
    const std::vector<AlphaKey>& AlphaKeys() const { return m_alphas; }

private:
    std::vector<ColorKey> m_colors;
    std::vector<AlphaKey> m_alphas;
};

} // namespace Engine
