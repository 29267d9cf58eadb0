#include "engine/ui/Graphic.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteValue.h"

#include <algorithm>

namespace Engine {

namespace {

const bool REGISTERED =
    RegisterNode<Image>("Image") && RegisterNode<Label>("Label") && RegisterComponent<WorldText>("WorldText");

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

void Image::Bind(Binder& binder)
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

void Image::SetNativeSize()
{
    if (m_sprite)
        Rect().SetSizeDelta(m_sprite->size);
}

void Image::DrawGraphic(DrawList& list, const SortKey& key, const Affine& toScreen, float alpha)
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
            const float fit = std::min(size.x / natural.x, size.y / natural.y);
            size = natural * fit;
        }
        stretch = size / natural;
        break;
    }
    // The shape centres itself on the sprite's pivot; the image centres it in its rectangle.
    const Vec2 drawn = shape.DrawnSize() * stretch;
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
    std::erase(s_all, this);
}

void Label::Bind(Binder& binder)
{
    Graphic::Bind(binder);
    TextStyle& style = m_block.Style();
    binder.Field("text", m_templateText);
    binder.Field("font", style.font);
    binder.Field("fontSize", style.size);
    binder.Field("bold", style.bold);
    binder.Field("outlineColor", style.outlineColor);
    binder.Field("outline", style.outlineWidth);
    binder.Field("align", style.align);
    binder.Field("wrap", style.wrap);
    binder.Field("shrink", style.shrink);
    binder.Field("minimumSize", style.minimumSize);
    binder.Field("lineSpacing", style.lineSpacing);
}

void Label::OnCreate()
{
    Graphic::OnCreate();
    m_block.Style().color = Engine::Color::WHITE;
    if (!m_templateText.empty() && m_templateText[0] == '@')
        SetTextId(std::string_view(m_templateText).substr(1));
    else if (!m_templateText.empty())
        SetText(m_templateText);
}

void Label::SetText(std::string_view text)
{
    m_textId.clear();
    m_block.SetText(text);
}

void Label::SetTextId(std::string_view id)
{
    m_textId.assign(id);
    m_translatedGeneration = 0;
    Retranslate();
}

std::string Label::Translate(std::string_view id)
{
    return s_translator ? s_translator(id) : std::string(id);
}

void Label::Retranslate()
{
    if (m_textId.empty() || m_translatedGeneration == TextShaper::Generation())
        return;
    m_translatedGeneration = TextShaper::Generation();
    m_block.SetText(Translate(m_textId));
}

Vec2 Label::TextSize()
{
    Retranslate();
    const TextLayout* layout = m_block.Layout(Rect().Size());
    return layout ? layout->Size() : Vec2(0);
}

bool Label::Overflows()
{
    Retranslate();
    return m_block.Overflows(Rect().Size());
}

int Label::MissingGlyphs()
{
    Retranslate();
    const TextLayout* layout = m_block.Layout(Rect().Size());
    return layout ? layout->MissingGlyphs() : 0;
}

void Label::DrawGraphic(DrawList& list, const SortKey& key, const Affine& toScreen, float alpha)
{
    const Engine::Color tint = m_color.WithAlpha(m_color.a * alpha);
    if (tint.a <= 0 || m_block.Text().empty())
        return;
    Retranslate();
    const Engine::Rect rect = Rect().LocalRect();
    if (const TextLayout* layout = m_block.Layout(rect.Size()))
        layout->Draw(list, key, toScreen * Translation(rect.Center()), tint);
}

void WorldText::Bind(Binder& binder)
{
    TextStyle& style = m_block.Style();
    binder.Field("text", m_templateText);
    binder.Field("box", m_box);
    binder.Field("color", m_tint);
    binder.Field("font", style.font);
    binder.Field("fontSize", style.size);
    binder.Field("outlineColor", style.outlineColor);
    binder.Field("outline", style.outlineWidth);
    binder.Field("align", style.align);
    binder.Field("wrap", style.wrap);
}

void WorldText::OnCreate()
{
    if (!m_templateText.empty())
        m_block.SetText(m_templateText);
}

void WorldText::Draw(DrawContext& context)
{
    if (m_tint.a <= 0 || m_block.Text().empty())
        return;
    const TextLayout* layout = m_block.Layout(m_box);
    if (!layout)
        return;
    const Affine& world = Owner().WorldMatrix();
    const Affine toScreen = context.worldToScreen * world * Scaling(Vec2(1 / Sprite::PIXELS_PER_UNIT));
    layout->Draw(context.list, KeyAt(context, world.origin.z), toScreen, m_tint);
}

} // namespace Engine
