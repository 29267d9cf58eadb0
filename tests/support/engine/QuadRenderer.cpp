#include "support/engine/QuadRenderer.h"

#include "engine/scene/Object.h"

namespace Engine::Testing {

void QuadRenderer::Draw(DrawContext& context)
{
    m_drawnBy.push_back(context.cameraOrder);
    const Affine toScreen = context.worldToScreen * Owner().WorldMatrix();
    const Vec2 half = m_size / 2.0f;
    const Vec2 corners[4] = {{-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vertex vertices[4];
    for (int corner = 0; corner < 4; ++corner) {
        vertices[corner].position = toScreen * corners[corner];
        vertices[corner].uv = uvs[corner];
        vertices[corner].SetColor(m_color);
    }
    context.list.AddQuad(KeyAt(context, toScreen.origin.z), m_texture, m_blend, vertices);
}

} // namespace Engine::Testing
