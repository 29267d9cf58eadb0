#include "engine/text/TextRenderer.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"

#include <cmath>

namespace Engine {

void TextRenderer::SetText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    m_dirty = true;
}

void TextRenderer::SetStyle(TextStyle style)
{
    if (style == m_style)
        return;
    m_style = std::move(style);
    m_dirty = true;
}

void TextRenderer::SetBoxSize(Vec2 size)
{
    if (size == m_boxSize)
        return;
    m_boxSize = size;
    m_dirty = true;
}

void TextRenderer::SetLanguage(std::string tag)
{
    if (tag == m_language)
        return;
    m_language = std::move(tag);
    m_dirty = true;
}

float TextRenderer::RasterScale(float exact)
{
    if (exact <= 0)
        return 0;
    return std::exp2(std::round(std::log2(exact) * 4) / 4);
}

void TextRenderer::Draw(DrawContext& context)
{
    if (m_text.empty() || m_tint.a <= 0)
        return;
    const Affine& world = Owner().WorldMatrix();
    // Screen pixels for one design pixel: the camera's exactly, so that a text at rest is sharp, times the
    // object's own scale in steps.
    const float cameraScale = glm::length(context.worldToScreen.Turn(Vec2(0, 1))) / Sprite::PIXELS_PER_UNIT;
    const float scale = cameraScale * RasterScale(glm::length(world.yAxis));
    if (scale <= 0)
        return;
    if (m_dirty || scale != m_renderedScale ||
        (m_language.empty() && m_renderedGeneration != TextLanguageGeneration())) {
        const float boxPixels = scale * Sprite::PIXELS_PER_UNIT;
        m_rendered = TextCache::Get(m_text, m_style.Scaled(scale), m_language, m_boxSize * boxPixels);
        m_renderedScale = scale;
        m_renderedGeneration = TextLanguageGeneration();
        m_dirty = false;
    }
    const RenderedText& rendered = *m_rendered;
    if (!rendered.texture)
        return;

    // The picture in local units: its offset is from the box's top left, and the box is centred on the object.
    const float toLocal = 1.0f / (scale * Sprite::PIXELS_PER_UNIT);
    const TextMetrics& metrics = rendered.metrics;
    const Vec2 min = (metrics.imageOffset - m_boxSize / toLocal / 2.0f) * toLocal;
    const Vec2 max = min + metrics.imageSize * toLocal;
    const Affine toScreen = context.worldToScreen * world;

    // Whole pixels keep an upright text sharp; the snap moves the quad by less than a pixel.
    const Vec2 topLeft = toScreen * Vec2(min.x, -min.y);
    const Vec2 snap = glm::round(topLeft) - topLeft;
    const auto corner = [&](Vec2 local, Vec2 uv) {
        Vertex vertex;
        vertex.position = toScreen * Vec2(local.x, -local.y) + snap;
        vertex.uv = uv;
        vertex.SetColor(m_tint);
        return vertex;
    };
    const Vertex corners[4] = {
        corner(min, {0, 0}),
        corner({max.x, min.y}, {1, 0}),
        corner(max, {1, 1}),
        corner({min.x, max.y}, {0, 1}),
    };
    context.list.AddQuad(KeyAt(context, world.origin.z), rendered.texture.get(), m_blend, corners);
}

} // namespace Engine
