#pragma once

// A rounded frame around a set of board cells, built at run time as one mesh: an outer contour around every
// 8-connected group of the cells and an inner one around every hole that they enclose. The board keeps two: its
// frame, built from the cells that have a floor, and the tutorial's highlight around a step's cells. The mesh is in
// the component's own space, one block per cell with row 0 at the top; the scene places and scales the object.

#include "content/Kinds.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <optional>
#include <span>
#include <vector>

namespace Engine {
class MeshRenderer;
struct Sprite;
} // namespace Engine

namespace ZorvKel3 {

// One cell of the working grid.
struct MeshInfo {
    int x = 0;
    int y = 0;
    bool Exist = false;
    int Label = 0; // 0 is unlabelled
};

// The working grid, row by row; Item finds a cell by its coordinates.
class ListMeshInfo {
public:
    std::vector<MeshInfo>& Cells() { return m_cells; }
    const std::vector<MeshInfo>& Cells() const { return m_cells; }
    void Add(MeshInfo info) { m_cells.push_back(info); }
    // The first cell with that x and y, or none outside the grid.
    MeshInfo* Item(int x, int y);
    const MeshInfo* Item(int x, int y) const;

private:
    std::vector<MeshInfo> m_cells;
};

class Border : public Engine::Component {
public:
    enum class LineOffset : int { Centered = 0, Inner = 1, Outer = 2 };

    // The first three are in hundredths of a unit.
    float BlockPixel = 1;
    float round = 7;
    float lineWidth = 15;
    float lineUVScale = 3;

    void SetSorting(int layer, int order);
    // The picture that the strip is drawn with: its width runs across the strip, so a sprite whose colours change
    // only from its top to its bottom edge draws the same all along the path. None draws plain white.
    void SetSprite(const Engine::Sprite* sprite) { m_sprite = sprite; }
    void SetTint(Engine::Color color);

    void OnCreate() override;
    // Replaces the mesh with one around the cells; an empty list leaves no mesh.
    void Build(std::span<const Point> data);
    void SetColor(Engine::Color /*color*/) {}
    const Engine::Mesh* Mesh() const { return m_mesh ? &*m_mesh : nullptr; }

    static Engine::Mesh CreateMesh(std::span<const Point> data, float blockSize, float round, float lineWidth,
                                   float lineUVScale);
    // Labels the groups of existing cells, 4- or 8-connected, and returns the largest label given.
    static int ConnectedComponentLabeling(ListMeshInfo& data, bool dir8);
    // The closed contour of the label's first group as grid corner points (the last repeats the first), or none.
    static std::optional<std::vector<Engine::Vec3>> DetectingMarchingSquares(const ListMeshInfo& data, int label);
    // The 4-bit case of the 2 x 2 square whose top-left cell is (x, y).
    static int CheckMarchingSquare(const ListMeshInfo& data, int x, int y, int label);
    // Rounds the right-angle corners of a closed path.
    static std::vector<Engine::Vec3> MakeRound(const std::vector<Engine::Vec3>& vec, float radius);
    static Engine::Mesh CreateLineMesh(std::span<const Engine::Vec3> pos, float lineWidth, float uvScale, bool flipY,
                                       bool closed, bool isHole, LineOffset Loffset);

private:
    void ShowMesh();

    std::optional<Engine::Mesh> m_mesh;
    Engine::MeshRenderer* m_renderer = nullptr;
    const Engine::Sprite* m_sprite = nullptr;
    int m_sortingLayer = 0;
    int m_sortingOrder = 0;
};

} // namespace ZorvKel3
