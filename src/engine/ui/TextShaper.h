#pragma once

// What the canvas asks of the text renderer: a text shaped and laid out once in a box, then drawn as often as
// needed. The renderer (fonts, shaping, wrapping) stands behind this interface; until one is set, texts take no
// room and draw nothing, and everything else on the canvas works the same.

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class TextAlign { UpperLeft, Upper, UpperRight, Left, Center, Right, LowerLeft, Lower, LowerRight };

struct TextStyle {
    std::string font; // a family name; empty is the game's own
    float size = 48;  // design pixels
    bool bold = true;
    Color color;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0; // design pixels
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    // Shrinks the size (never below minimumSize) until the text fits its box, so it is never cut.
    bool shrink = true;
    float minimumSize = 20;
    float lineSpacing = 1;

    bool operator==(const TextStyle&) const = default;
};

// One shaped text. Its coordinates are the box's, from its centre, in design pixels with y up.
class TextLayout {
public:
    virtual ~TextLayout() = default;
    // The size that the text takes, and whether it is larger than its box even at the smallest size.
    virtual Vec2 Size() const = 0;
    virtual bool Overflows() const = 0;
    // Glyphs that no font had.
    virtual int MissingGlyphs() const { return 0; }
    // Adds the text's triangles, placed by the transform and tinted (the tint multiplies the style's colours).
    virtual void Draw(DrawList& list, const SortKey& key, const Affine& toScreen, Color tint) const = 0;
};

class TextShaper {
public:
    virtual ~TextShaper() = default;

    // A layout of the text in the box (design pixels; a box of zero width does not wrap), in the language given
    // as a code such as "th" or "ja", so that lines break where that language breaks them.
    virtual std::unique_ptr<TextLayout> Shape(std::string_view text, const TextStyle& style, Vec2 box,
                                              std::string_view language) = 0;

    static TextShaper* Current() { return s_current; }
    static void SetCurrent(TextShaper* shaper)
    {
        s_current = shaper;
        ++s_generation;
    }

    // The language that texts are shaped in; changing it shapes every text again.
    static const std::string& Language() { return s_language; }
    static void SetLanguage(std::string language);
    static uint64_t Generation() { return s_generation; }

    // How many texts have been shaped, for tests and benchmarks.
    static uint64_t ShapeCount() { return s_shapeCount; }
    static void CountShape() { ++s_shapeCount; }

private:
    static inline TextShaper* s_current = nullptr;
    static inline std::string s_language = "en";
    static inline uint64_t s_generation = 1;
    static inline uint64_t s_shapeCount = 0;
};

} // namespace Engine

namespace Engine {

// A text with its style and the layout it was last shaped into, shaped again only when the text, the style, the
// box, the language or the shaper changed; a frame that changes none of these shapes nothing.
class TextBlock {
public:
    const std::string& Text() const { return m_text; }
    // False when the text was already this.
    bool SetText(std::string_view text);
    TextStyle& Style() { return m_style; }
    const TextStyle& Style() const { return m_style; }

    // The layout for the box, shaping it first when something changed; none without a shaper.
    const TextLayout* Layout(Vec2 box);
    bool Overflows(Vec2 box);

private:
    std::string m_text;
    TextStyle m_style;
    std::unique_ptr<TextLayout> m_layout;
    std::string m_shapedText;
    TextStyle m_shapedStyle;
    Vec2 m_shapedBox{-1};
    uint64_t m_shapedGeneration = 0;
    const TextShaper* m_shapedBy = nullptr;
};

} // namespace Engine
