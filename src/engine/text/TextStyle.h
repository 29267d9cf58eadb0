#pragma once

// How a text looks: its faces, size, colours, outline, alignment, wrapping and shrinking. Sizes are in the pixels
// that the text is drawn at; a component that sizes its text in world or design units scales the style first.
// The language that texts are shaped for is the game's current one unless a text is given its own.

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVerticalAlign : uint8_t { Top, Middle, Bottom };

struct TextStyle {
    // Tried in order for each letter; the faces of the text's language follow, then whatever the system has.
    std::string families = "Comfortaa, Noto Sans";
    bool bold = true;
    float size = 48; // the em height, in pixels
    Engine::Color color = Engine::Color::WHITE;
    Engine::Color outlineColor{0.33f, 0.2f, 0.1f, 1};
    float outlineWidth = 0; // in pixels, drawn outside the letters and under them
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;        // break lines at the box's width
    bool shrinkToFit = true; // get smaller, down to minSize, until the text fits its box
    float minSize = 34;      // the screens' smallest text, at their design size
    float lineSpacing = 1;   // a factor of the font's own line height
    bool letters = false;    // also measure each letter of the first line, for a text bent along a curve

    // The same style with every size times `factor`.
    TextStyle Scaled(float factor) const
    {
        TextStyle scaled = *this;
        scaled.size *= factor;
        scaled.outlineWidth *= factor;
        scaled.minSize *= factor;
        return scaled;
    }

    bool operator==(const TextStyle&) const = default;
};

// The language that texts are shaped for when they name none, as a tag ("en", "ja", "zh-Hant"). The text table
// sets it with the game's language; the generation changes with it, so that drawn texts know to shape again.
void SetTextLanguage(std::string tag);
const std::string& TextLanguage();
uint32_t TextLanguageGeneration();

} // namespace Engine
