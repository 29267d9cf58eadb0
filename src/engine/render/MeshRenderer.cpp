/*
 * Checks a mesh once when it is set, then on each draw transforms and tints its vertices into a
 * buffer that SetMesh has already sized, and hands that to the drawing list with the mesh's own
 * indices.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Object.h"

#include <stdexcept>

namespace Engine {

void MeshRenderer::SetMesh(Engine::Mesh mesh)
{
    if (mesh.vertices.size() > Mesh::MAX_VERTICES)
        throw std::length_error("A mesh may have at most 65535 vertices");
    for (const uint16_t index : mesh.indices) {
        if (index >= mesh.vertices.size())
            throw std::out_of_range("A mesh's triangle names a vertex that it does not have");
    }
    // Reached only after both checks, so a mesh that is refused leaves the old one in place.
    m_mesh = std::move(mesh);
    m_screenVertices.resize(m_mesh->vertices.size());
}

void MeshRenderer::ClearMesh()
{
    m_mesh.reset();
    m_screenVertices.clear();
}

void MeshRenderer::Draw(DrawContext& context)
{
    if (!m_mesh || m_mesh->IsEmpty() || m_color.a <= 0)
        return;
    const Engine::Mesh& mesh = *m_mesh;
    const Affine& world = Owner().WorldMatrix();
    const Affine toScreen = context.worldToScreen * world;
    // A list whose length differs from the vertices' counts as absent, so the loop cannot read
    // past its end.
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();
    const bool hasColors = mesh.colors.size() == mesh.vertices.size();
    Vertex tinted;
    tinted.SetColor(m_color);
    for (size_t index = 0; index < mesh.vertices.size(); ++index) {
        Vertex& vertex = m_screenVertices[index];
        if (hasColors)
            vertex.SetColor(mesh.colors[index] * m_color);
        else
            vertex = tinted;
        vertex.position = toScreen * Vec2(mesh.vertices[index]);
        vertex.uv = hasUv ? mesh.uv[index] : Vec2(0);
    }
    // The object's z sorts the mesh as a whole; the vertices' own z is not used.
    context.list.Add(KeyAt(context, world.origin.z), m_texture, m_blend, m_screenVertices, mesh.indices);
}

} // namespace Engine
