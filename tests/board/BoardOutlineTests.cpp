#include "board/BoardOutline.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "support/engine/TestWorld.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace ZorvKel3 {
namespace {

using Engine::Vec3;

// The cells of a picture: '#' is in the set; rows are separated by " / ".
std::vector<Point> Cells(std::string_view picture)
{
    std::vector<Point> cells;
    int x = 0;
    int y = 0;
    for (const char mark : picture) {
        if (mark == ' ')
            continue;
        if (mark == '/') {
            x = 0;
            ++y;
            continue;
        }
        if (mark == '#')
            cells.push_back({x, y});
        ++x;
    }
    return cells;
}

// The working grid of CreateMesh, with the given cells existing.
ListMeshInfo Grid(const std::vector<Point>& cells, int columns, int rows)
{
    ListMeshInfo grid;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x)
            grid.Add({x, y});
    }
    for (const Point& cell : cells)
        grid.Item(cell.x, cell.y)->Exist = true;
    return grid;
}

TEST(Border, LabelsGroupsByTheirConnection)
{
    const struct {
        const char* picture;
        bool dir8;
        int groups; // distinct labels on the cells
    } cases[] = {
        {"#. / .#", true, 1},
        {"#. / .#", false, 2},
        {".# / #.", true, 1},
        // A U shape whose arms meet only below: both arms start with labels of their own.
        {"#.# / #.# / ###", false, 1},
        {"#.#.# / ..... / #.#.#", true, 6},
    };
    for (const auto& [picture, dir8, groups] : cases) {
        ListMeshInfo grid = Grid(Cells(picture), 5, 3);
        Border::ConnectedComponentLabeling(grid, dir8);
        std::vector<int> labels;
        for (const MeshInfo& info : grid.Cells()) {
            EXPECT_EQ(info.Label != 0, info.Exist) << picture;
            if (info.Label != 0 && std::find(labels.begin(), labels.end(), info.Label) == labels.end())
                labels.push_back(info.Label);
        }
        EXPECT_EQ(static_cast<int>(labels.size()), groups) << picture;
    }
}

TEST(Border, OneCellIsASquareWithFourRoundedCorners)
{
    ListMeshInfo grid = Grid({{1, 1}}, 3, 3);
    ASSERT_EQ(Border::ConnectedComponentLabeling(grid, true), 1);
    const auto contour = Border::DetectingMarchingSquares(grid, 1);
    ASSERT_TRUE(contour);
    const std::vector<Vec3> expected = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    EXPECT_EQ(*contour, expected);

    const std::vector<Vec3> rounded = Border::MakeRound(*contour, 0.1f);
    ASSERT_EQ(rounded.size(), 13u);
    EXPECT_EQ(rounded.front(), rounded.back());
    // The first corner, (0, 0), is cut from its predecessor (0, 1) side to its successor (1, 0) side.
    EXPECT_NEAR(rounded[0].y, 0.1f, 1e-6f);
    EXPECT_NEAR(rounded[1].x, 0.03f, 1e-6f);
    EXPECT_NEAR(rounded[1].y, 0.03f, 1e-6f);
    EXPECT_NEAR(rounded[2].x, 0.1f, 1e-6f);
}

TEST(Border, FindsOuterContoursAndEnclosedHolesOnly)
{
    const struct {
        const char* picture;
        size_t strips; // closed strips: outer contours and holes
    } cases[] = {
        {"#", 1},
        {"#. / .#", 1},         // touching at a corner: one group
        {"### / #.# / ###", 2}, // a ring: its outline and its hole
        {"### / #.. / ###", 1}, // the gap is open to the grid's edge
        {".## / .#. / .##", 1}, // empty columns on the left are no hole
        {"#.# / ... / #.#", 4},
    };
    for (const auto& [picture, strips] : cases) {
        const Engine::Mesh mesh = Border::CreateMesh(Cells(picture), 1.5f, 0.07f, 0.15f, 3);
        // Every strip is a closed, rounded path whose vertex count is even; count them by their triangles' runs.
        size_t runs = 0;
        for (size_t index = 0; index < mesh.indices.size(); index += 6) {
            if (index == 0 || mesh.indices[index] != mesh.indices[index - 6] + 2)
                ++runs;
        }
        EXPECT_EQ(runs, strips) << picture;
    }
}

TEST(Border, StripsFollowTheCellEdges)
{
    // One cell of size 1.5 at the origin: its edges run at -0.75 and 0.75; the strip is centred on them.
    const Engine::Mesh mesh = Border::CreateMesh(Cells("#"), 1.5f, 0.0f, 0.2f, 3);
    ASSERT_FALSE(mesh.IsEmpty());
    EXPECT_NEAR(mesh.bounds.min.x, -0.85f, 1e-4f);
    EXPECT_NEAR(mesh.bounds.max.x, 0.85f, 1e-4f);
    EXPECT_NEAR(mesh.bounds.min.y, -0.85f, 1e-4f);
    EXPECT_NEAR(mesh.bounds.max.y, 0.85f, 1e-4f);
}

TEST(Border, LineMeshHasTwoVerticesAPointAndRepeatsItsTexture)
{
    const std::vector<Vec3> path = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    const struct {
        Border::LineOffset offset;
        float firstY, secondY; // of the first pair, whose normal points up (+y)
    } cases[] = {
        {Border::LineOffset::Outer, 0, 0.5f},
        {Border::LineOffset::Inner, -0.5f, 0},
    };
    for (const auto& [offset, firstY, secondY] : cases) {
        const Engine::Mesh mesh = Border::CreateLineMesh(path, 0.5f, 2, false, false, false, offset);
        ASSERT_EQ(mesh.vertices.size(), 6u);
        EXPECT_EQ(mesh.indices, (std::vector<uint16_t>{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}));
        EXPECT_NEAR(mesh.vertices[0].y, firstY, 1e-5f);
        EXPECT_NEAR(mesh.vertices[1].y, secondY, 1e-5f);
        // Length 4, rounded to 4, times 2: u runs 0, 4, 8.
        EXPECT_FLOAT_EQ(mesh.uv[2].x, 4);
        EXPECT_FLOAT_EQ(mesh.uv[4].x, 8);
        EXPECT_EQ(mesh.uv[0].y, 0);
        EXPECT_EQ(mesh.uv[1].y, 1);
    }
    const Engine::Mesh flipped = Border::CreateLineMesh(path, 0.5f, 2, true, false, false, Border::LineOffset::Outer);
    EXPECT_EQ(flipped.uv[0].y, 1);
}

TEST(Border, BuildReplacesTheMeshAndAnEmptyListLeavesNone)
{
    Engine::Testing::TestWorld world;
    Engine::Object& object = Engine::Object::Create("Outline");
    Border& border = object.AddComponent<Border>();
    border.BlockPixel = 150;
    const std::vector<Point> cells = Cells("## / ##");
    border.Build(cells);
    ASSERT_NE(border.Mesh(), nullptr);
    ASSERT_NE(object.GetComponent<Engine::MeshRenderer>()->Mesh(), nullptr);
    border.Build({});
    EXPECT_EQ(border.Mesh(), nullptr);
    EXPECT_EQ(object.GetComponent<Engine::MeshRenderer>()->Mesh(), nullptr);
}

} // namespace
} // namespace ZorvKel3
