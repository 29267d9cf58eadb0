/*
 * Keeps a mesh's lists and bounds consistent when it is emptied, measured or joined with others.
 * Combine first counts and checks, then appends, and ends by measuring the result, since bounds
 * are not updated by changes to the vertices.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>

namespace Engine {

void Mesh::Clear()
{
    vertices.clear();
    uv.clear();
    colors.clear();
    indices.clear();
    bounds = {};
}

void Mesh::RecalculateBounds()
{
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starts from a real vertex, not from zero, which would pull the origin in: x values 3 and 5
    // give 3 to 5, not 0 to 5.
    bounds = {Vec2(vertices.front()), Vec2(vertices.front())};
    for (const Vec3& vertex : vertices) {
        bounds.min = glm::min(bounds.min, Vec2(vertex));
        bounds.max = glm::max(bounds.max, Vec2(vertex));
    }
}

Mesh Mesh::Combine(std::span<const Mesh> meshes)
{
    Mesh combined;
    size_t vertexCount = 0;
    size_t indexCount = 0;
    bool anyUv = false;
    bool anyColor = false;
    for (const Mesh& mesh : meshes) {
        vertexCount += mesh.vertices.size();
        indexCount += mesh.indices.size();
        anyUv = anyUv || !mesh.uv.empty();
        anyColor = anyColor || !mesh.colors.empty();
    }
    // Checked before any narrowing: within the limit, each offset below fits 16 bits.
    if (vertexCount > MAX_VERTICES)
        throw std::length_error("A combined mesh may have at most 65535 vertices");

    combined.vertices.reserve(vertexCount);
    combined.indices.reserve(indexCount);
    if (anyUv)
        combined.uv.reserve(vertexCount);
    if (anyColor)
        combined.colors.reserve(vertexCount);
    for (const Mesh& mesh : meshes) {
        const auto offset = static_cast<uint16_t>(combined.vertices.size());
        combined.vertices.insert(combined.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        // Indices count from their own mesh's first vertex: after a mesh of 4 vertices, index 2
        // becomes 6.
        for (const uint16_t index : mesh.indices)
            combined.indices.push_back(static_cast<uint16_t>(offset + index));
        if (anyUv) {
            combined.uv.insert(combined.uv.end(), mesh.uv.begin(), mesh.uv.end());
            // Fills in for a mesh with too few uv, so the next mesh's uv still line up with its
            // vertices.
            combined.uv.resize(combined.vertices.size(), Vec2(0));
        }
        if (anyColor) {
            combined.colors.insert(combined.colors.end(), mesh.colors.begin(), mesh.colors.end());
            combined.colors.resize(combined.vertices.size(), Color::WHITE);
        }
    }
    combined.RecalculateBounds();
    return combined;
}

} // namespace Engine
