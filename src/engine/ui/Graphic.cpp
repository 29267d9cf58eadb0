/*
 * Turns canvas images and labels into quads in a draw list, from a local rectangle, a transform to
 * the screen and an alpha handed in by the caller. An image goes out as one flat quad or through
 * SpriteShape; a label asks TextCache for a picture at a stepped scale and maps its pixels back to
 * local units. A change to a label's text or style raises m_dirty, and Render shapes it when a
 * draw or a measurement next needs it.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

const bool REGISTERED = RegisterNode<UIImage>("Image") && RegisterNode<Label>("Label");

Affine Translation(Vec2 offset)
{
    Affine affine;
    affine.origin = Vec3(offset, 0);
    return affine;
}

Affine Scaling(Vec2 scale)
{
    Affine affine;
    affine.xAxis = {scale.x, 0};
    affine.yAxis = {0, scale.y};
    return affine;
}

} // namespace

// An empty text or "none" gives null, which UIImage draws as a flat colour. A lookup that throws
// is reported through the context, with value left as it was.
bool ValueKind<const Sprite*>::Parse(std::string_view text, const Sprite*& value, ParseContext& context)
{
    const std::string_view name = Trim(text);
    if (name.empty() || name == "none") {
        value = nullptr;
        return true;
    }
    try {
        value = &Sprites::Get(name);
        return true;
    } catch (const std::exception& error) {
        return context.Fail(error.what());
    }
}

void Graphic::Bind(Binder& binder)
{
    m_rectSpec.Bind(binder);
    binder.Field("color", m_color);
    binder.Field("raycastTarget", m_raycastTarget);
}

void UIImage::Bind(Binder& binder)
{
    Graphic::Bind(binder);
    binder.Field("sprite", m_sprite);
    binder.Field("type", m_type);
    binder.Field("fillMethod", m_fillMethod);
    binder.Field("fillAmount", m_fillAmount);
    binder.Field("fillOrigin", m_fillOrigin);
    binder.Field("preserveAspect", m_preserveAspect);
    binder.Field("blend", m_blend);
}

void UIImage::SetNativeSize()
{
    if (m_sprite)
        Rect().SetSizeDelta(m_sprite->size);
}

void UIImage::DrawGraphic(DrawList& list, const SortKey& key, const Affine& toScreen, float alpha)
{
    const Engine::Color color = m_color.WithAlpha(m_color.a * alpha);
    if (color.a <= 0)
        return;
    const Engine::Rect rect = Rect().LocalRect();
    Vec2 size = rect.Size();
    if (size.x <= 0 || size.y <= 0)
        return;
    if (!m_sprite) {
        Vertex corner;
        corner.SetColor(color);
        Vertex corners[4] = {corner, corner, corner, corner};
        corners[0].position = toScreen * Vec2(rect.min.x, rect.max.y);
        corners[1].position = toScreen * rect.max;
        corners[2].position = toScreen * Vec2(rect.max.x, rect.min.y);
        corners[3].position = toScreen * rect.min;
        list.AddQuad(key, nullptr, m_blend, corners);
        return;
    }

    SpriteShape shape;
    shape.sprite = m_sprite;
    shape.color = color;
    shape.pixelsPerUnit = 1;
    shape.blend = m_blend;
    shape.fillAmount = m_fillAmount;
    shape.fillMethod = m_fillMethod;
    shape.fillOrigin = m_fillOrigin;
    // The floor keeps the divisions below finite for a sprite with a zero side.
    const Vec2 natural = glm::max(m_sprite->size, Vec2(1e-3f));
    Vec2 centre = rect.Center();
    Vec2 stretch(1);
    switch (m_type) {
    case ImageType::Sliced:
        shape.drawMode = m_sprite->IsSliced() ? SpriteDrawMode::Sliced : SpriteDrawMode::Simple;
        shape.size = size;
        if (!m_sprite->IsSliced())
            stretch = size / natural;
        break;
    case ImageType::Tiled:
        shape.drawMode = SpriteDrawMode::Tiled;
        shape.size = size;
        break;
    case ImageType::Simple:
    case ImageType::Filled:
        shape.drawMode = m_type == ImageType::Filled ? SpriteDrawMode::Filled : SpriteDrawMode::Simple;
        if (m_preserveAspect) {
            // The smaller ratio fits both sides: a 100 by 50 sprite in a 200 by 200 rectangle gets
            // min(2, 4) = 2 and is drawn 200 by 100.
            const float fit = std::min(size.x / natural.x, size.y / natural.y);
            size = natural * fit;
        }
        stretch = size / natural;
        break;
    }
    // The shape centres itself on the sprite's pivot; the image centres it in its rectangle.
    const Vec2 drawn = shape.DrawnSize() * stretch;
    // Moves the pivot off the centre by its share of the drawn size: a pivot of (0.5, 0) on a 200
    // by 100 picture gives (0, -50), the middle of the bottom edge.
    const Vec2 pivotOffset = (m_sprite->pivot - Vec2(0.5f)) * drawn;
    shape.Draw(list, key, toScreen * Translation(centre + pivotOffset) * Scaling(stretch));
}

Label::Label()
{
    m_raycastTarget = false;
    s_all.push_back(this);
}

Label::~Label()
{
    // Without this, All() would hand out a pointer to a destroyed label.
    std::erase(s_all, this);
}

void Label::Bind(Binder& binder)
{
    Graphic::Bind(binder);
    binder.Field("text", m_templateText);
    binder.Field("font", m_style.families);
    binder.Field("fontSize", m_style.size);
    binder.Field("bold", m_style.bold);
    binder.Field("textColor", m_style.color);
    binder.Field("outlineColor", m_style.outlineColor);
    binder.Field("outline", m_style.outlineWidth);
    binder.Field("align", m_style.align);
    binder.Field("verticalAlign", m_style.verticalAlign);
    binder.Field("wrap", m_style.wrap);
    binder.Field("shrink", m_style.shrinkToFit);
    binder.Field("minSize", m_style.minSize);
    binder.Field("lineSpacing", m_style.lineSpacing);
    binder.Field("language", m_language);
}

void Label::OnCreate()
{
    // The base call caches the rectangle. A template of "@title" then asks for the id "title"; an
    // empty one leaves text that was set earlier in place.
    Graphic::OnCreate();
    if (!m_templateText.empty() && m_templateText[0] == '@')
        SetTextId(std::string_view(m_templateText).substr(1));
    else if (!m_templateText.empty())
        SetText(m_templateText);
}

void Label::SetText(std::string text)
{
    // Cleared even when the text is the same; otherwise the next language change would replace it
    // with the old id's translation.
    m_textId.clear();
    if (text == m_text)
        return;
    m_text = std::move(text);
    m_dirty = true;
}

void Label::SetTextId(std::string_view id)
{
    m_textId.assign(id);
    // No generation of the language equals this, not even the first one.
    m_translatedGeneration = UNTRANSLATED;
    // Translating now lets Text() return the new words before the next draw. An empty id returns
    // early and keeps the old text.
    Retranslate();
}

void Label::SetStyle(TextStyle style)
{
    if (style == m_style)
        return;
    m_style = std::move(style);
    m_dirty = true;
}

void Label::SetFontSize(float size)
{
    if (size == m_style.size)
        return;
    m_style.size = size;
    m_dirty = true;
}

void Label::SetLanguage(std::string tag)
{
    if (tag == m_language)
        return;
    m_language = std::move(tag);
    m_dirty = true;
}

std::string Label::Translate(std::string_view id)
{
    // With no translator set, the id itself is shown.
    return s_translator ? s_translator(id) : std::string(id);
}

void Label::Retranslate()
{
    if (m_textId.empty() || m_translatedGeneration == TextLanguageGeneration())
        return;
    m_translatedGeneration = TextLanguageGeneration();
    std::string text = Translate(m_textId);
    if (text != m_text) {
        m_text = std::move(text);
        m_dirty = true;
    }
}

float Label::RasterScale(float exact)
{
    if (exact <= 0)
        return 0;
    // Rounds to quarter steps of a power of two, about 19% apart: 1.5 has a log2 of 0.585, times 4
    // is 2.34, rounded to 2, which gives 2^0.5 = 1.41. The picture is thus stretched or shrunk by
    // about 9% at most when drawn.
    return std::exp2(std::round(std::log2(exact) * 4) / 4);
}

// The reference is into m_rendered, so do not keep it across another call that may shape the text
// again.
const RenderedText& Label::Render(float scale)
{
    // Has to come before the test below, since new words raise m_dirty.
    Retranslate();
    const Vec2 box = Rect().Size();
    // A label with its own language tag ignores the generation here; one that follows the game's
    // language is shaped again even if its words stayed the same.
    if (!m_rendered || m_dirty || scale != m_renderedScale || box != m_renderedBox ||
        (m_language.empty() && m_renderedGeneration != TextLanguageGeneration())) {
        m_rendered = TextCache::Get(m_text, m_style.Scaled(scale), m_language, box * scale);
        m_renderedScale = scale;
        m_renderedBox = box;
        m_renderedGeneration = TextLanguageGeneration();
        m_dirty = false;
    }
    return *m_rendered;
}

bool Label::Overflows()
{
    // Asking for the last scale again reuses the drawn picture when nothing changed; the scale is
    // 0 before the first shaping, hence the 1.
    const RenderedText& rendered = Render(m_renderedScale > 0 ? m_renderedScale : 1);
    return !rendered.metrics.fits;
}

int Label::MissingGlyphs()
{
    return Render(m_renderedScale > 0 ? m_renderedScale : 1).metrics.unknownGlyphs;
}

void Label::DrawGraphic(DrawList& list, const SortKey& key, const Affine& toScreen, float alpha)
{
    const Engine::Color tint = m_color.WithAlpha(m_color.a * alpha);
    if (tint.a <= 0 || m_text.empty())
        return;
    // Screen pixels for one design pixel, in steps, so that a label that is being scaled does not shape every
    // frame.
    const float scale = RasterScale(glm::length(toScreen.Turn(Vec2(0, 1))));
    if (scale <= 0)
        return;
    const RenderedText& rendered = Render(scale);
    if (!rendered.texture)
        return;
    // The picture's offset runs from the box's top left, y down, in pixels.
    const Engine::Rect rect = Rect().LocalRect();
    const TextMetrics& metrics = rendered.metrics;
    // Pixels of the picture divided by scale are local units. With scale 2, an offset of (10, 6)
    // and a box corner at (-50, 20), the picture starts at (-45, 17).
    const Vec2 topLeft{rect.min.x + metrics.imageOffset.x / scale, rect.max.y - metrics.imageOffset.y / scale};
    const Vec2 size = metrics.imageSize / scale;
    const Vec2 screenTopLeft = toScreen * topLeft;
    // Shifts the text so that its top left falls on a whole pixel; each corner gets the same
    // shift, so the picture is moved and not distorted.
    const Vec2 snap = glm::round(screenTopLeft) - screenTopLeft;
    const auto corner = [&](Vec2 local, Vec2 uv) {
        Vertex vertex;
        vertex.position = toScreen * local + snap;
        vertex.uv = uv;
        vertex.SetColor(tint);
        return vertex;
    };
    const std::vector<TextLetter>& letters = metrics.letters;
    // The empty test is needed on its own: with no bend and no measured letters the sizes match,
    // and the loop below would draw nothing.
    if (m_bend.empty() || m_bend.size() != letters.size()) {
        const Vertex corners[4] = {
            corner(topLeft, {0, 0}),
            corner({topLeft.x + size.x, topLeft.y}, {1, 0}),
            corner({topLeft.x + size.x, topLeft.y - size.y}, {1, 1}),
            corner({topLeft.x, topLeft.y - size.y}, {0, 1}),
        };
        list.AddQuad(key, rendered.texture.get(), BlendMode::Alpha, corners);
        return;
    }
    // Each letter is a strip of the picture, cut halfway between it and its neighbours; the first and the last
    // take the picture's edges, with the outline beyond them.
    const Vec2 picture = metrics.imageSize;
    for (size_t index = 0; index < letters.size(); ++index) {
        const float left = index == 0 ? 0 : (letters[index - 1].right + letters[index].left) / 2;
        const float right =
            index + 1 == letters.size() ? picture.x : (letters[index].right + letters[index + 1].left) / 2;
        const auto local = [&](float x, float y) { return Vec2(topLeft.x + x / scale, topLeft.y - y / scale); };
        const Vec2 middle = local((letters[index].left + letters[index].right) / 2, letters[index].baseline);
        const float radians = glm::radians(m_bend[index].degrees);
        const float cos = std::cos(radians);
        const float sin = std::sin(radians);
        const auto bent = [&](Vec2 point, Vec2 uv) {
            const Vec2 from = point - middle;
            const Vec2 turned{from.x * cos - from.y * sin, from.x * sin + from.y * cos};
            // The lift is added after the turn, so it goes straight up in the label's space
            // whatever the angle; uv still points at the unbent strip.
            return corner(middle + turned + Vec2(0, m_bend[index].lift), uv);
        };
        const Vertex corners[4] = {
            bent(local(left, 0), {left / picture.x, 0}),
            bent(local(right, 0), {right / picture.x, 0}),
            bent(local(right, picture.y), {right / picture.x, 1}),
            bent(local(left, picture.y), {left / picture.x, 1}),
        };
        list.AddQuad(key, rendered.texture.get(), BlendMode::Alpha, corners);
    }
}

std::vector<TextLetter> Label::Letters()
{
    // Raising the flag makes the next Render shape again, this time with the letters measured;
    // while it stays set, later calls skip this.
    if (!m_style.letters) {
        m_style.letters = true;
        m_dirty = true;
    }
    const float scale = m_renderedScale > 0 ? m_renderedScale : 1;
    // Copied because the shaped text is shared and const; 30 at scale 2 becomes 15 in the copy.
    std::vector<TextLetter> letters = Render(scale).metrics.letters;
    for (TextLetter& letter : letters) {
        letter.left /= scale;
        letter.right /= scale;
        letter.baseline /= scale;
    }
    return letters;
}

} // namespace Engine
