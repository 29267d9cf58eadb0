/*
 * Shapes a text into lines and glyphs with Pango, then draws it as an RGBA picture with an
 * optional outline. Shape builds the Pango layout, shrinks the font until the text fits its box
 * where the style allows it, and records the metrics; Rasterize later walks the same layout and
 * needs the style and origin that Shape left in the Backend. Each glyph comes as coverage masks
 * from a program-wide cache, which Layers merges into one picture and colours at the end. All
 * layouts share one Pango context.
 */
#include "engine/text/TextLayout.h"

#include "engine/render/DrawList.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

// The tag is compared whole, so a tag such as "zh-TW" matches no row. The families text is pasted
// into a comma-separated list and may itself name several faces.
struct LanguageFaces {
    std::string_view tag;
    std::string_view families;
};

// The faces that give each language its own forms: the same Han character is drawn differently in Japanese,
// Korean and either Chinese.
constexpr LanguageFaces LANGUAGE_FACES[] = {
    {"ja", "Noto Sans CJK JP"},      {"ko", "Noto Sans CJK KR"}, {"zh-Hans", "Noto Sans CJK SC"},
    {"zh-Hant", "Noto Sans CJK TC"}, {"th", "Noto Sans Thai"},
};

// After the language's own faces, those that cover what the game's texts may mix in.
constexpr std::string_view LAST_FACES = "Noto Sans CJK JP, Noto Sans Thai";

// Order is priority here: Pango takes the first family that has the character. A style with
// "Serif" and the language "ko" gives "Serif, Noto Sans CJK KR, Noto Sans CJK JP, Noto Sans Thai",
// so Korean forms win over Japanese ones wherever "Serif" has no glyph.
std::string FamiliesFor(const TextStyle& style, std::string_view language)
{
    std::string families = style.families;
    for (const auto& [tag, faces] : LANGUAGE_FACES) {
        if (tag == language) {
            families += ", ";
            families += faces;
        }
    }
    families += ", ";
    families += LAST_FACES;
    return families;
}

// One font map and context for the whole program; layouts get their language and faces from attributes, so the
// context never changes under a layout that is already shaped.
PangoContext*& SharedContextSlot()
{
    static PangoContext* context = nullptr;
    return context;
}

// Built on the first call and kept from then on. The font map belongs to Pango and is not released
// here; the font options are copied into the context, so they are destroyed at once.
PangoContext* SharedContext()
{
    PangoContext*& context = SharedContextSlot();
    if (context)
        return context;
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    context = pango_font_map_create_context(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Unhinted metrics let a text shrink smoothly instead of in whole-pixel jumps.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 96);
    return context;
}

// Both rectangles are in whole pixels, relative to the layout's origin. Ink is what the glyphs
// cover and logical is the space they claim; ink can stick out of logical, as with a slanted
// letter, so Shape takes both into account for the picture's size.
struct Extents {
    PangoRectangle ink;
    PangoRectangle logical;
};

Extents PixelExtents(PangoLayout* layout)
{
    Extents extents;
    pango_layout_get_pixel_extents(layout, &extents.ink, &extents.logical);
    return extents;
}

// Gives the offset of something `extent` long within `room`: 1 centres, 2 puts it at the far end,
// anything else at the start. With no room the result is relative to a point: an extent of 100
// centred in 0 starts at -50.
float Place(float room, float extent, int alignment)
{
    switch (alignment) {
    case 1:
        return (room - extent) / 2;
    case 2:
        return room - extent;
    default:
        return 0;
    }
}

// One glyph's coverage at one size and sub-pixel phase, with and without its outline, as masks of 0 to 255. A
// counter draws the same ten digits over and over, and stroking an outline is the slow part of drawing a text.
struct GlyphKey {
    PangoFont* font;
    PangoGlyph glyph;
    // Phases run from 0 to 3, as Rasterize moves whole pixels into the glyph's position. A glyph
    // thus has at most sixteen placements per font and outline.
    int phaseX; // quarters of a pixel
    int phaseY;
    int outline; // sixteenths of a pixel
    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& key) const
    {
        size_t hash = std::hash<const void*>()(key.font);
        hash = hash * 31 + key.glyph;
        // Packs both phases into one number from 0 to 15 without collisions: phases 3 and 2 give
        // 14.
        hash = hash * 31 + static_cast<size_t>(key.phaseX * 4 + key.phaseY);
        return hash * 31 + static_cast<size_t>(key.outline);
    }
};

struct GlyphMasks {
    int left = 0; // the masks' top left, from the pixel that the glyph's origin lies in
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> fill;
    std::vector<uint8_t> outline; // empty without an outline
};

class GlyphCache {
public:
    // Enough for every letter of a few screens; past it the cache starts again rather than grow.
    static constexpr size_t MAX_GLYPHS = 4096;

    // The reference holds until the next call, which may clear the whole cache, so use the masks
    // before asking for another glyph. outlineWidth is the exact width behind key.outline and has
    // to belong to the same style.
    const GlyphMasks& Get(const GlyphKey& key, float outlineWidth)
    {
        if (const auto found = m_glyphs.find(key); found != m_glyphs.end())
            return found->second;
        if (m_glyphs.size() >= MAX_GLYPHS)
            Clear();
        // The key compares fonts by address. Holding a reference keeps that address from being
        // reused by another font while the entry exists; Clear gives the reference back.
        g_object_ref(key.font);
        return m_glyphs.emplace(key, Render(key, outlineWidth)).first->second;
    }

    void Clear()
    {
        for (const auto& entry : m_glyphs)
            g_object_unref(entry.first.font);
        m_glyphs.clear();
    }

private:
    // Copies the surface into a tightly packed mask. Cairo pads each row, so a mask 11 wide has a
    // stride of 12 and must be copied row by row; the flush makes pending drawing visible in the
    // data.
    static std::vector<uint8_t> Masked(cairo_surface_t* surface, int width, int height)
    {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        std::vector<uint8_t> mask(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            std::copy_n(data + static_cast<ptrdiff_t>(y) * stride, width, mask.begin() + y * width);
        return mask;
    }

    // Draws one glyph into masks just large enough for its ink, shifted by the phase. Fill and
    // outline share one rectangle, so a single offset places both.
    static GlyphMasks Render(const GlyphKey& key, float outlineWidth)
    {
        PangoRectangle ink;
        pango_font_get_glyph_extents(key.font, key.glyph, &ink, nullptr);
        const double phaseX = key.phaseX / 4.0;
        const double phaseY = key.phaseY / 4.0;
        // The outline reaches outlineWidth beyond the ink, and one more pixel leaves room for
        // antialiased edges.
        const double grow = (key.outline > 0 ? outlineWidth : 0) + 1;
        GlyphMasks masks;
        // Pango units become pixels, rounded outwards. With phase 2 (0.5), no outline and ink from
        // 1 to 9 pixels, left is floor(0.5 + 1 - 1) = 0 and right is ceil(0.5 + 9 + 1) = 11, so
        // the mask is 11 wide.
        masks.left = static_cast<int>(std::floor(phaseX + ink.x / double(PANGO_SCALE) - grow));
        masks.top = static_cast<int>(std::floor(phaseY + ink.y / double(PANGO_SCALE) - grow));
        const int right = static_cast<int>(std::ceil(phaseX + (ink.x + ink.width) / double(PANGO_SCALE) + grow));
        const int bottom = static_cast<int>(std::ceil(phaseY + (ink.y + ink.height) / double(PANGO_SCALE) + grow));
        masks.width = std::max(1, right - masks.left);
        masks.height = std::max(1, bottom - masks.top);

        PangoGlyphString* glyphs = pango_glyph_string_new();
        pango_glyph_string_set_size(glyphs, 1);
        glyphs->glyphs[0].glyph = key.glyph;
        glyphs->glyphs[0].geometry = {0, 0, 0};
        glyphs->glyphs[0].attr.is_cluster_start = 1;

        const auto draw = [&](bool outline) {
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, masks.width, masks.height);
            cairo_t* cairo = cairo_create(surface);
            // Puts the glyph's origin where the mask's left and top expect it, with the fractional
            // phase kept.
            cairo_translate(cairo, phaseX - masks.left, phaseY - masks.top);
            if (outline) {
                pango_cairo_glyph_string_path(cairo, key.font, glyphs);
                // A stroke is centred on the contour, so half of it falls inside the letter; twice
                // the width is needed to reach outlineWidth outwards.
                cairo_set_line_width(cairo, outlineWidth * 2);
                cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
                cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
                // The path is kept so that it can be filled as well. The outline mask is therefore
                // the whole swollen letter and not a ring, which leaves no gap under the fill's
                // soft edges.
                cairo_stroke_preserve(cairo);
                cairo_fill(cairo);
            } else {
                pango_cairo_show_glyph_string(cairo, key.font, glyphs);
            }
            cairo_destroy(cairo);
            std::vector<uint8_t> mask = Masked(surface, masks.width, masks.height);
            cairo_surface_destroy(surface);
            return mask;
        };
        masks.fill = draw(false);
        if (key.outline > 0)
            masks.outline = draw(true);
        pango_glyph_string_free(glyphs);
        return masks;
    }

    std::unordered_map<GlyphKey, GlyphMasks, GlyphKeyHash> m_glyphs;
};

// Never destroyed, as the font objects that it holds may go before it at the program's end.
GlyphCache& Glyphs()
{
    static GlyphCache* cache = new GlyphCache;
    return *cache;
}

// The whole text's coverage, built up glyph by glyph (where two overlap, the greater counts), then painted in the
// style's colours.
class Layers {
public:
    // Without an outline its layer stays empty, and that emptiness is what the other methods test.
    Layers(int width, int height, bool outlined)
        : m_width(width),
          m_height(height),
          m_fill(static_cast<size_t>(width) * static_cast<size_t>(height)),
          m_outline(outlined ? m_fill.size() : 0)
    {
    }

    // x and y are the pixel that holds the glyph's origin; the masks' own left and top are added
    // in Union.
    void Add(const GlyphMasks& masks, int x, int y)
    {
        Union(m_fill, masks.fill, masks, x, y);
        if (!m_outline.empty() && !masks.outline.empty())
            Union(m_outline, masks.outline, masks, x, y);
    }

    // The fill over the outline, in straight RGBA.
    void Paint(Image& image, const Color& fill, const Color& outline) const
    {
        // The zeros matter to PaintTranslucent, which skips pixels without coverage and leaves
        // them fully transparent.
        image.pixels.assign(m_fill.size() * 4, 0);
        if (fill.a >= 1 && (m_outline.empty() || outline.a >= 1))
            PaintOpaque(image, fill, outline);
        else
            PaintTranslucent(image, fill, outline);
    }

private:
    // The common case, in whole numbers and without a branch: tables give each pair of coverages its alpha and
    // its blend of the two colours.
    void PaintOpaque(Image& image, const Color& fill, const Color& outline) const
    {
        struct Tables {
            std::vector<uint8_t> alpha = std::vector<uint8_t>(256 * 256);
            std::vector<uint8_t> over = std::vector<uint8_t>(256 * 256); // the fill's share of the colour
        };
        // Built once, on the first opaque painting, and indexed by fill * 256 + outline. The
        // colours are not part of the tables, so they serve every style.
        static const Tables tables = [] {
            Tables made;
            for (unsigned f = 0; f < 256; ++f) {
                for (unsigned o = 0; o < 256; ++o) {
                    // The fill covers f, and the outline shows through the rest, rounded to
                    // nearest. For f = 128 and o = 255, alpha is 128 + 127 = 255 and the fill's
                    // share below is 32767 / 255 = 128, about half of each colour.
                    const unsigned alpha = f + (o * (255 - f) + 127) / 255;
                    made.alpha[f * 256 + o] = static_cast<uint8_t>(alpha);
                    // Zero alpha would divide by zero; the share of 255 gives such pixels the
                    // fill's colour while they stay invisible.
                    made.over[f * 256 + o] = static_cast<uint8_t>(alpha == 0 ? 255 : (f * 255 + alpha / 2) / alpha);
                }
            }
            return made;
        }();
        // Each channel for every share of the fill.
        uint8_t channels[3][256];
        const float fillRgb[3] = {fill.r, fill.g, fill.b};
        const float outlineRgb[3] = {outline.r, outline.g, outline.b};
        for (int channel = 0; channel < 3; ++channel) {
            for (int share = 0; share < 256; ++share)
                channels[channel][share] =
                    Vertex::Channel(Lerp(outlineRgb[channel], fillRgb[channel], static_cast<float>(share) / 255.0f));
        }
        const bool outlined = !m_outline.empty();
        uint8_t* pixel = image.pixels.data();
        for (size_t at = 0; at < m_fill.size(); ++at, pixel += 4) {
            // With no outline the index has o = 0, where the share is 255 for every f, so the
            // outline's colour never enters the picture.
            const unsigned index = m_fill[at] * 256u + (outlined ? m_outline[at] : 0u);
            const uint8_t over = tables.over[index];
            pixel[0] = channels[0][over];
            pixel[1] = channels[1][over];
            pixel[2] = channels[2][over];
            pixel[3] = tables.alpha[index];
        }
    }

    void PaintTranslucent(Image& image, const Color& fill, const Color& outline) const
    {
        for (size_t at = 0; at < m_fill.size(); ++at) {
            const float fillAlpha = m_fill[at] / 255.0f * fill.a;
            const float outlineAlpha = m_outline.empty() ? 0 : m_outline[at] / 255.0f * outline.a;
            // The fill lies over the outline, so the outline counts only where the fill lets it
            // through. Dividing by the total alpha below keeps the colours straight, not
            // premultiplied: a fill at 0.5 over a full outline gives alpha 1 and half of each
            // colour.
            const float alpha = fillAlpha + outlineAlpha * (1 - fillAlpha);
            if (alpha <= 0)
                continue;
            const float under = outlineAlpha * (1 - fillAlpha) / alpha;
            const float over = fillAlpha / alpha;
            uint8_t* pixel = &image.pixels[at * 4];
            pixel[0] = Vertex::Channel(fill.r * over + outline.r * under);
            pixel[1] = Vertex::Channel(fill.g * over + outline.g * under);
            pixel[2] = Vertex::Channel(fill.b * over + outline.b * under);
            pixel[3] = Vertex::Channel(alpha);
        }
    }

    // Merges one mask into a layer by the greater value, clipped to the picture. Adding instead
    // would darken the soft edges where neighbouring glyphs or their outlines overlap.
    void Union(std::vector<uint8_t>& layer, const std::vector<uint8_t>& mask, const GlyphMasks& masks, int x,
               int y) const
    {
        const int left = x + masks.left;
        const int top = y + masks.top;
        // The first and last mask columns that lie inside the picture. A mask 11 wide at left = -2
        // in a picture 5 wide uses columns 2 to 6. The early return keeps a mask that lies wholly
        // beside the picture from being indexed.
        const int fromX = std::max(0, -left);
        const int toX = std::min(masks.width, m_width - left);
        if (toX <= fromX)
            return;
        for (int row = std::max(0, -top); row < std::min(masks.height, m_height - top); ++row) {
            const uint8_t* source = &mask[static_cast<size_t>(row * masks.width + fromX)];
            uint8_t* target = &layer[static_cast<size_t>((top + row) * m_width + left + fromX)];
            MaxInto(target, source, toX - fromX);
        }
    }

    // Sixteen at a time: this and the painting are most of the time that a new text takes.
    static void MaxInto(uint8_t* target, const uint8_t* source, int count)
    {
        using Lanes = uint8_t __attribute__((vector_size(16)));
        int at = 0;
        for (; at + 16 <= count; at += 16) {
            Lanes a;
            Lanes b;
            // Glyph rows start at any address, so the lanes are loaded and stored with memcpy,
            // which needs no alignment. The comparison picks the greater byte in each lane.
            std::memcpy(&a, target + at, sizeof a);
            std::memcpy(&b, source + at, sizeof b);
            a = a > b ? a : b;
            std::memcpy(target + at, &a, sizeof a);
        }
        // What is left of a row after the blocks of sixteen: a count of 35 takes two blocks and
        // three single bytes.
        for (; at < count; ++at)
            target[at] = std::max(target[at], source[at]);
    }

    int m_width;
    int m_height;
    // Must stay declared before m_outline, whose size the constructor takes from this one; members
    // are initialised in the order of their declaration.
    std::vector<uint8_t> m_fill;
    std::vector<uint8_t> m_outline;
};

} // namespace

// What Rasterize needs after Shape has returned. It owns the layout and the font description, and
// the null checks in the destructor cover one that was not completely filled in.
struct TextLayout::Backend {
    PangoLayout* layout = nullptr;
    PangoFontDescription* font = nullptr;
    TextStyle style;
    Vec2 origin{0}; // the layout's origin in the picture, in pixels
    ~Backend()
    {
        if (layout)
            g_object_unref(layout);
        if (font)
            pango_font_description_free(font);
    }

    void SetSize(float size)
    {
        // An absolute size is in pixels, so the context's resolution does not scale it; 24 becomes
        // 24 * PANGO_SCALE. Sizes below one pixel are raised to one.
        pango_font_description_set_absolute_size(font, std::max(1.0f, size) * PANGO_SCALE);
        // The layout takes its own copy of the description, so changing the font alone has no
        // effect until it is set again. Setting it discards the old line breaks and extents.
        pango_layout_set_font_description(layout, font);
        ++s_layouts;
    }
};

// Defined below Backend because destroying or replacing m_backend needs the complete type.
TextLayout::TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;
TextLayout::~TextLayout() = default;

namespace {

// The letters of the first line, from the picture's top left at `picture` in the layout's pixels.
std::vector<TextLetter> Letters(PangoLayout* layout, Vec2 picture)
{
    std::vector<TextLetter> letters;
    PangoLayoutIter* iterator = pango_layout_get_iter(layout);
    do {
        if (pango_layout_iter_get_index(iterator) >= 0 &&
            pango_layout_iter_get_line_readonly(iterator) != pango_layout_get_line_readonly(layout, 0))
            break;
        PangoRectangle logical;
        pango_layout_iter_get_cluster_extents(iterator, nullptr, &logical);
        // Clusters without width get no entry. In a do-while, continue still runs the condition,
        // so the iterator moves on.
        if (logical.width <= 0)
            continue;
        const float scale = 1.0f / PANGO_SCALE;
        const float baseline = static_cast<float>(pango_layout_iter_get_baseline(iterator)) * scale;
        letters.push_back({static_cast<float>(logical.x) * scale - picture.x,
                           static_cast<float>(logical.x + logical.width) * scale - picture.x, baseline - picture.y});
    } while (pango_layout_iter_next_cluster(iterator));
    pango_layout_iter_free(iterator);
    return letters;
}

} // namespace

TextLayout TextLayout::Shape(std::string_view text, const TextStyle& style, std::string_view language, Vec2 box)
{
    ++s_shapes;
    // An empty language falls back to the current text language. The copy also gives Pango the
    // terminated string that it needs.
    const std::string tag(language.empty() ? std::string_view(TextLanguage()) : language);

    TextLayout shaped;
    shaped.m_backend = std::make_unique<Backend>();
    Backend& backend = *shaped.m_backend;
    backend.style = style;
    backend.layout = pango_layout_new(SharedContext());
    PangoLayout* layout = backend.layout;

    backend.font = pango_font_description_new();
    pango_font_description_set_family(backend.font, FamiliesFor(style, tag).c_str());
    pango_font_description_set_weight(backend.font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);

    PangoAttrList* attributes = pango_attr_list_new();
    // A new attribute spans the whole text by default, so it can be set before the text is.
    if (!tag.empty())
        pango_attr_list_insert(attributes, pango_attr_language_new(pango_language_from_string(tag.c_str())));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);

    const int alignment = static_cast<int>(style.align);
    // This aligns the lines among themselves. Where the block as a whole lands in the box is
    // settled by Place further down, with the same numbers.
    pango_layout_set_alignment(layout, alignment == 1   ? PANGO_ALIGN_CENTER
                                       : alignment == 2 ? PANGO_ALIGN_RIGHT
                                                        : PANGO_ALIGN_LEFT);
    pango_layout_set_line_spacing(layout, style.lineSpacing);
    const bool wrapped = style.wrap && box.x > 0;
    if (wrapped) {
        pango_layout_set_width(layout, static_cast<int>(box.x * PANGO_SCALE));
        // Breaks fall between words, so a word wider than the box sticks out; the width test in
        // fitsAt then fails and the text may shrink.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));

    // Leaves the layout set to the size it tried, so the last call decides what is measured and
    // drawn. A box side of 0 or less sets no limit. The half pixel makes up for extents in whole
    // pixels: a text 101 wide fits a box of 100.6.
    const auto fitsAt = [&](float size) {
        backend.SetSize(size);
        const Extents extents = PixelExtents(layout);
        return (box.x <= 0 || extents.logical.width <= box.x + 0.5f) &&
               (box.y <= 0 || extents.logical.height <= box.y + 0.5f);
    };
    float size = style.size;
    bool fits = fitsAt(size);
    // A minimum above the normal size is lowered to it, so shrinking never enlarges the text.
    const float minSize = std::min(style.minSize, style.size);
    if (!fits && style.shrinkToFit && minSize < style.size) {
        // The largest size that fits, to half a pixel.
        float low = minSize;
        float high = style.size;
        bool lowFits = fitsAt(low);
        if (lowFits) {
            // Throughout, low fits and high does not. From 20 to 40 the gap halves six times, from
            // 20 down to 0.3125.
            while (high - low > 0.5f) {
                const float middle = (low + high) / 2;
                if (fitsAt(middle))
                    low = middle;
                else
                    high = middle;
            }
            // The last size tried may have been one that did not fit, so the layout is set back to
            // low before it is measured.
            fitsAt(low);
        }
        // If even the smallest size is too large, the layout is still at that size from the test
        // above; the text is shown so, with fits false.
        size = low;
        fits = lowFits;
    }

    const Extents extents = PixelExtents(layout);
    const PangoRectangle& logical = extents.logical;
    const PangoRectangle& ink = extents.ink;
    // The picture holds the ink and the logical box alike, and the outline around them.
    const int pad = static_cast<int>(std::ceil(style.outlineWidth)) + 1;
    // Usually negative: with ink and logical box starting at 0 and an outline of 1.5, pad is 3 and
    // left is -3.
    const int left = std::min(ink.x, logical.x) - pad;
    const int top = std::min(ink.y, logical.y) - pad;
    const int right = std::max(ink.x + ink.width, logical.x + logical.width) + pad;
    const int bottom = std::max(ink.y + ink.height, logical.y + logical.height) + pad;

    // Pango already places wrapped lines within the box's width.
    const float originX = wrapped ? 0.0f : Place(box.x, static_cast<float>(logical.width), alignment) - logical.x;
    // Subtracting logical.y puts the logical box, and not the layout's origin, at the place
    // chosen.
    const float originY = Place(box.y, static_cast<float>(logical.height), static_cast<int>(style.verticalAlign)) -
                          static_cast<float>(logical.y);

    TextMetrics& metrics = shaped.m_metrics;
    metrics.fits = fits;
    metrics.size = size;
    metrics.unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout);
    metrics.lines = pango_layout_get_line_count(layout);
    metrics.textSize = {static_cast<float>(logical.width), static_cast<float>(logical.height)};
    // The origin is rounded before the whole-pixel left is added, so the picture lands on whole
    // pixels. A text 41 wide centred in 100 starts at 29.5, which becomes 30; with left = -2 the
    // picture starts at 28.
    metrics.imageOffset = {std::round(originX) + static_cast<float>(left),
                           std::round(originY) + static_cast<float>(top)};
    metrics.imageSize = {static_cast<float>(right - left), static_cast<float>(bottom - top)};
    // Where the layout's origin lies inside the picture; Rasterize adds it to every glyph
    // position.
    backend.origin = {static_cast<float>(-left), static_cast<float>(-top)};
    if (style.letters)
        metrics.letters = Letters(layout, {static_cast<float>(left), static_cast<float>(top)});
    return shaped;
}

// Can be called repeatedly, as it leaves the layout's shape unchanged. A layout without a Backend,
// or with an empty picture, gives an Image that has no pixels.
Image TextLayout::Rasterize() const
{
    Image image;
    image.width = static_cast<int>(m_metrics.imageSize.x);
    image.height = static_cast<int>(m_metrics.imageSize.y);
    if (!m_backend || image.width <= 0 || image.height <= 0)
        return image;
    const TextStyle& style = m_backend->style;
    // A fully transparent outline counts as none, which saves its layer and the slow stroking.
    const bool outlined = style.outlineWidth > 0 && style.outlineColor.a > 0;
    const int outlineKey = outlined ? static_cast<int>(std::lround(style.outlineWidth * 16)) : 0;

    // The letters' coverage and the outline's, each the union of its glyphs.
    Layers layers(image.width, image.height, outlined);
    // Kept in Pango units, like the run positions and advances that it is added to; the division
    // below turns the sum into pixels.
    const double originX = m_backend->origin.x * PANGO_SCALE;
    const double originY = m_backend->origin.y * PANGO_SCALE;
    PangoLayoutIter* iterator = pango_layout_get_iter(m_backend->layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iterator);
        // Pango marks the end of each line with a null run. It has nothing to draw, and continue
        // still advances the iterator.
        if (!run)
            continue;
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(iterator, nullptr, &logical);
        const int baseline = pango_layout_iter_get_baseline(iterator);
        PangoFont* font = run->item->analysis.font;
        int x = logical.x;
        for (int index = 0; index < run->glyphs->num_glyphs; ++index) {
            const PangoGlyphInfo& info = run->glyphs->glyphs[index];
            const double glyphX = (originX + x + info.geometry.x_offset) / PANGO_SCALE;
            const double glyphY = (originY + baseline + info.geometry.y_offset) / PANGO_SCALE;
            // The advance is added before empty glyphs are skipped, as they take up room although
            // nothing is drawn for them.
            x += info.geometry.width;
            if (info.glyph == PANGO_GLYPH_EMPTY || !font)
                continue;
            // A quarter of a pixel is as fine as placement needs to be.
            const double quarterX = std::round(glyphX * 4);
            const double quarterY = std::round(glyphY * 4);
            // Floor, not truncation, keeps the phase from 0 to 3 left of the origin too. A glyphX
            // of 10.3 is 41 quarters, so pixel 10 and phase 1; -0.3 is -1 quarter, so pixel -1 and
            // phase 3.
            const double pixelX = std::floor(quarterX / 4);
            const double pixelY = std::floor(quarterY / 4);
            const GlyphKey key{font, info.glyph, static_cast<int>(quarterX - pixelX * 4),
                               static_cast<int>(quarterY - pixelY * 4), outlineKey};
            layers.Add(Glyphs().Get(key, style.outlineWidth), static_cast<int>(pixelX), static_cast<int>(pixelY));
        }
    } while (pango_layout_iter_next_run(iterator));
    pango_layout_iter_free(iterator);

    // Colours come in only here, after all glyphs are merged, so overlapping translucent letters
    // do not show twice and the cached masks serve any colour.
    layers.Paint(image, style.color, style.outlineColor);
    return image;
}

} // namespace Engine
