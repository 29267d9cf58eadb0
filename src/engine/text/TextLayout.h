#pragma once

// A text shaped for one language in a box of a given pixel size, and its picture. Shaping finds the glyphs, the
// line breaks and the size that the text ends at when it has to shrink to fit; the picture is straight RGBA with
// the outline drawn under the letters, as large as the letters need (it is never cut to the box). Shaping costs
// tens of microseconds: drawn texts go through the TextCache, which shapes each text once. Main thread only.

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/text/TextStyle.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// One letter (a cluster of glyphs that reads as one) of a text's first line, in the picture's pixels (y down).
struct TextLetter {
    float left = 0;
    float right = 0;
    float baseline = 0;
};

struct TextMetrics {
    bool fits = true;      // within the box at the size it ended at
    float size = 0;        // the em height it ended at, in pixels
    int unknownGlyphs = 0; // letters that no face has
    int lines = 0;
    Vec2 textSize{0}; // the laid-out lines, in pixels
    // Where the picture's top left lies, in pixels from the box's top left (y down); with a box of no size, from
    // the point that the text is aligned on.
    Vec2 imageOffset{0};
    Vec2 imageSize{0};
    // Only when the style asks for them.
    std::vector<TextLetter> letters;
};

class TextLayout {
public:
    // `box` is the room in pixels; 0 in either direction leaves that direction unbounded. An empty language tag
    // means TextLanguage().
    static TextLayout Shape(std::string_view text, const TextStyle& style, std::string_view language, Vec2 box);

    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;
    ~TextLayout();

    const TextMetrics& Metrics() const { return m_metrics; }
    Image Rasterize() const;

    // How many texts have been shaped, and how many layouts that took (shrinking tries several sizes).
    static uint64_t ShapeCount() { return s_shapes; }
    static uint64_t LayoutCount() { return s_layouts; }

private:
    struct Backend;
    TextLayout();

    std::unique_ptr<Backend> m_backend;
    TextMetrics m_metrics;

    static inline uint64_t s_shapes = 0;
    static inline uint64_t s_layouts = 0;
};

} // namespace Engine
