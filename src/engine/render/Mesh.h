#pragma once

// Triangles made at run time, in an object's local units: the board's outline and the tutorial highlight are built
// this way from the cells they surround. A mesh is plain data: fill its lists, or combine several into one, and give
// it to a `MeshRenderer`.

#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

struct Mesh {
    // A mesh that the drawing list can take has at most this many vertices.
    static constexpr size_t MAX_VERTICES = 65535;

    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;          // one for each vertex, or none (all zero)
    std::vector<Color> colors;     // one for each vertex, or none (all white)
    std::vector<uint16_t> indices; // three for each triangle
    Rect bounds;                   // of the vertices in x and y, as RecalculateBounds last found it

    size_t VertexCount() const { return vertices.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    bool IsEmpty() const { return vertices.empty() || indices.empty(); }
    void Clear();
    void RecalculateBounds();

    // One mesh holding the triangles of all of them, in order, with their bounds. Lists that only some of the
    // meshes have are filled in for the others. More than MAX_VERTICES vertices in all throws `std::length_error`.
    static Mesh Combine(std::span<const Mesh> meshes);
};

} // namespace Engine
