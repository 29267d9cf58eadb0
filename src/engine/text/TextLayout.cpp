#include "engine/text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

struct LanguageFaces {
    std::string_view tag;
    std::string_view families;
};

// The faces that give each language its own forms: the same Han character is drawn differently in Japanese,
// Korean and either Chinese.
constexpr LanguageFaces LANGUAGE_FACES[] = {
    {"ja", "Noto Sans CJK JP"},
    {"ko", "Noto Sans CJK KR"},
    {"zh-Hans", "Noto Sans CJK SC"},
    {"zh-Hant", "Noto Sans CJK TC"},
    {"th", "Noto Sans Thai, Noto Sans Thai Looped"},
};

// After the language's own faces, those that cover what the game's texts may mix in.
constexpr std::string_view LAST_FACES = "Noto Sans CJK JP, Noto Sans Thai";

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
PangoContext* SharedContext()
{
    static PangoContext* context = [] {
        PangoFontMap* fontMap = pango_cairo_font_map_get_default();
        PangoContext* made = pango_font_map_create_context(fontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        // Unhinted metrics let a text shrink smoothly instead of in whole-pixel jumps.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(made, 96);
        return made;
    }();
    return context;
}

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

} // namespace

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
        pango_font_description_set_absolute_size(font, std::max(1.0f, size) * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        ++s_layouts;
    }
};

TextLayout::TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;
TextLayout::~TextLayout() = default;

TextLayout TextLayout::Shape(std::string_view text, const TextStyle& style, std::string_view language, Vec2 box)
{
    ++s_shapes;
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
    if (!tag.empty())
        pango_attr_list_insert(attributes, pango_attr_language_new(pango_language_from_string(tag.c_str())));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);

    const int alignment = static_cast<int>(style.align);
    pango_layout_set_alignment(layout, alignment == 1   ? PANGO_ALIGN_CENTER
                                       : alignment == 2 ? PANGO_ALIGN_RIGHT
                                                        : PANGO_ALIGN_LEFT);
    pango_layout_set_line_spacing(layout, style.lineSpacing);
    const bool wrapped = style.wrap && box.x > 0;
    if (wrapped) {
        pango_layout_set_width(layout, static_cast<int>(box.x * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));

    const auto fitsAt = [&](float size) {
        backend.SetSize(size);
        const Extents extents = PixelExtents(layout);
        return (box.x <= 0 || extents.logical.width <= box.x + 0.5f) &&
               (box.y <= 0 || extents.logical.height <= box.y + 0.5f);
    };
    float size = style.size;
    bool fits = fitsAt(size);
    const float minSize = std::min(style.minSize, style.size);
    if (!fits && style.shrinkToFit && minSize < style.size) {
        // The largest size that fits, to half a pixel.
        float low = minSize;
        float high = style.size;
        bool lowFits = fitsAt(low);
        if (lowFits) {
            while (high - low > 0.5f) {
                const float middle = (low + high) / 2;
                if (fitsAt(middle))
                    low = middle;
                else
                    high = middle;
            }
            fitsAt(low);
        }
        size = low;
        fits = lowFits;
    }

    const Extents extents = PixelExtents(layout);
    const PangoRectangle& logical = extents.logical;
    const PangoRectangle& ink = extents.ink;
    // The picture holds the ink and the logical box alike, and the outline around them.
    const int pad = static_cast<int>(std::ceil(style.outlineWidth)) + 1;
    const int left = std::min(ink.x, logical.x) - pad;
    const int top = std::min(ink.y, logical.y) - pad;
    const int right = std::max(ink.x + ink.width, logical.x + logical.width) + pad;
    const int bottom = std::max(ink.y + ink.height, logical.y + logical.height) + pad;

    // Pango already places wrapped lines within the box's width.
    const float originX = wrapped ? 0.0f : Place(box.x, static_cast<float>(logical.width), alignment) - logical.x;
    const float originY = Place(box.y, static_cast<float>(logical.height), static_cast<int>(style.verticalAlign)) -
                          static_cast<float>(logical.y);

    TextMetrics& metrics = shaped.m_metrics;
    metrics.fits = fits;
    metrics.size = size;
    metrics.unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout);
    metrics.lines = pango_layout_get_line_count(layout);
    metrics.textSize = {static_cast<float>(logical.width), static_cast<float>(logical.height)};
    metrics.imageOffset = {std::round(originX) + static_cast<float>(left),
                           std::round(originY) + static_cast<float>(top)};
    metrics.imageSize = {static_cast<float>(right - left), static_cast<float>(bottom - top)};
    backend.origin = {static_cast<float>(-left), static_cast<float>(-top)};
    return shaped;
}

Image TextLayout::Rasterize() const
{
    Image image;
    image.width = static_cast<int>(m_metrics.imageSize.x);
    image.height = static_cast<int>(m_metrics.imageSize.y);
    if (!m_backend || image.width <= 0 || image.height <= 0)
        return image;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_t* cairo = cairo_create(surface);
    const TextStyle& style = m_backend->style;
    cairo_translate(cairo, m_backend->origin.x, m_backend->origin.y);
    if (style.outlineWidth > 0 && style.outlineColor.a > 0) {
        pango_cairo_layout_path(cairo, m_backend->layout);
        const Color& outline = style.outlineColor;
        cairo_set_source_rgba(cairo, outline.r, outline.g, outline.b, outline.a);
        cairo_set_line_width(cairo, style.outlineWidth * 2);
        cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cairo);
    }
    const Color& fill = style.color;
    cairo_set_source_rgba(cairo, fill.r, fill.g, fill.b, fill.a);
    cairo_move_to(cairo, 0, 0);
    pango_cairo_show_layout(cairo, m_backend->layout);
    cairo_destroy(cairo);
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied ARGB in native-endian words; the devices take straight RGBA bytes.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    uint8_t* out = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x, out += 4) {
            const uint32_t pixel = row[x];
            const uint32_t alpha = pixel >> 24;
            if (alpha == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            const auto straight = [alpha](uint32_t channel) {
                return static_cast<uint8_t>(std::min(255u, (channel * 255 + alpha / 2) / alpha));
            };
            out[0] = straight((pixel >> 16) & 0xFF);
            out[1] = straight((pixel >> 8) & 0xFF);
            out[2] = straight(pixel & 0xFF);
            out[3] = static_cast<uint8_t>(alpha);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

} // namespace Engine
