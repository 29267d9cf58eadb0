/*
 * Turns a set of cells into the mesh of a rounded frame and hands it to a renderer. Build starts
 * the work: CreateMesh marks the cells on a grid, labels their groups, walks the contour of a
 * label, rounds its corners and lays a strip along it, then repeats this for the enclosed gaps.
 * The labels stored in the grid tie these steps together, so labelling has to come before tracing.
 * ShowMesh then fits a copy to the sprite. OnCreate has to run before Build for the mesh to be
 * drawn, and a newly set sprite shows from the next Build on.
 */
#include "board/BoardOutline.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>

namespace ZorvKel3 {

using Engine::Vec3;

namespace {

constexpr float TINY = 0.00001f;

void AddUnique(std::vector<int>& list, int label)
{
    if (std::find(list.begin(), list.end(), label) == list.end())
        list.push_back(label);
}

Vec3 UnitOrZero(Vec3 vector)
{
    const float length = glm::length(vector);
    return length < TINY ? Vec3(0) : vector / length;
}

// The segment's direction turned a quarter turn anticlockwise: its cross product with the back axis.
Vec3 SegmentNormal(Vec3 from, Vec3 to)
{
    // A step to the right, (1, 0, 0), gives (0, 1, 0). A contour that goes right has its cells at
    // larger y, so the normal points into the labelled cells.
    const Vec3 direction = to - from;
    if (glm::length(direction) < TINY)
        return Vec3(0);
    return glm::normalize(glm::cross(glm::normalize(direction), Vec3(0, 0, -1)));
}

// Traces each label's contour and adds its strip.
void AddContours(const ListMeshInfo& grid, const std::vector<int>& labels, float blockSize, float round,
                 float lineWidth, float lineUVScale, bool isHole, std::vector<Engine::Mesh>& strips)
{
    for (const int label : labels) {
        const std::optional<std::vector<Vec3>> contour = Border::DetectingMarchingSquares(grid, label);
        if (!contour)
            continue;
        // Corner (x, y) lies between cells x and x + 1, hence the half block: with a block of 1,
        // the corners (-1, -1) and (0, 0) of cell (0, 0) become (-0.5, -0.5) and (0.5, 0.5).
        std::vector<Vec3> path;
        path.reserve(contour->size());
        for (const Vec3& point : *contour)
            path.emplace_back(point.x * blockSize + blockSize / 2, point.y * blockSize + blockSize / 2, 0);
        const std::vector<Vec3> rounded = Border::MakeRound(path, round);
        strips.push_back(
            Border::CreateLineMesh(rounded, lineWidth, lineUVScale, false, true, isHole, Border::LineOffset::Centered));
    }
}

} // namespace

MeshInfo* ListMeshInfo::Item(int x, int y)
{
    for (MeshInfo& info : m_cells) {
        if (info.x == x && info.y == y)
            return &info;
    }
    return nullptr;
}

const MeshInfo* ListMeshInfo::Item(int x, int y) const
{
    return const_cast<ListMeshInfo*>(this)->Item(x, y);
}

void Border::OnCreate()
{
    m_renderer = Owner().GetComponent<Engine::MeshRenderer>();
    if (!m_renderer)
        m_renderer = &Owner().AddComponent<Engine::MeshRenderer>();
    m_renderer->SetSortingLayer(m_sortingLayer);
    m_renderer->SetOrderInLayer(m_sortingOrder);
}

void Border::SetSorting(int layer, int order)
{
    m_sortingLayer = layer;
    m_sortingOrder = order;
    if (m_renderer) {
        m_renderer->SetSortingLayer(layer);
        m_renderer->SetOrderInLayer(order);
    }
}

// The tint is not stored as the sorting is, so it has to be set after OnCreate.
void Border::SetTint(Engine::Color color)
{
    if (m_renderer)
        m_renderer->SetColor(color);
}

void Border::Build(std::span<const Point> data)
{
    m_mesh.reset();
    if (m_renderer)
        m_renderer->ClearMesh();
    if (data.empty())
        return;
    Engine::Mesh mesh = CreateMesh(data, BlockPixel * 0.01f, round * 0.01f, lineWidth * 0.01f, lineUVScale);
    if (mesh.IsEmpty())
        return;
    m_mesh = std::move(mesh);
    ShowMesh();
}

// The renderer draws a copy whose texture coordinates fall inside the sprite's place on its atlas page: across the
// strip from the sprite's top to its bottom, and along it down the sprite's middle.
void Border::ShowMesh()
{
    if (!m_renderer || !m_mesh)
        return;
    Engine::Mesh shown = *m_mesh;
    if (m_sprite && m_sprite->texture) {
        const Engine::Rect& place = m_sprite->uv;
        // The repeating u is dropped, as it would run past the sprite's place on the page. With a
        // place that starts at y 0.25 and is 0.5 high, v 0 becomes 0.25 and v 1 becomes 0.75.
        for (Engine::Vec2& uv : shown.uv)
            uv = {place.Center().x, place.min.y + uv.y * place.Size().y};
        m_renderer->SetTexture(m_sprite->texture);
    } else {
        shown.uv.clear();
        m_renderer->SetTexture(nullptr);
    }
    m_renderer->SetMesh(std::move(shown));
}

Engine::Mesh Border::CreateMesh(std::span<const Point> data, float blockSize, float round, float lineWidth,
                                float lineUVScale)
{
    if (data.empty())
        return {};
    int maxX = data.front().x;
    int minY = data.front().y;
    int maxY = data.front().y;
    for (const Point& point : data) {
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    ListMeshInfo grid;
    for (int y = minY; y <= maxY; ++y) {
        for (int x = 0; x <= maxX; ++x)
            grid.Add({x, y});
    }
    for (const Point& point : data) {
        // The columns start at 0, so a cell with a negative x finds no place and is ignored.
        if (MeshInfo* info = grid.Item(point.x, point.y))
            info->Exist = true;
    }

    std::vector<Engine::Mesh> strips;
    std::vector<int> labels;
    const int groups = ConnectedComponentLabeling(grid, true);
    for (int label = 1; label <= groups; ++label)
        labels.push_back(label);
    AddContours(grid, labels, blockSize, round, lineWidth, lineUVScale, false, strips);

    // Old labels have to be wiped before the gaps are labelled: a neighbour with a nonzero label
    // counts as visited, and the gaps would join the groups of the first round.
    for (MeshInfo& info : grid.Cells()) {
        info.Label = 0;
        info.Exist = true;
    }
    for (const Point& point : data) {
        if (MeshInfo* info = grid.Item(point.x, point.y))
            info->Exist = false;
    }
    // Gaps join through their sides only, as the counterpart of the 8-connected cells. Cells at
    // (1, 0), (0, 1), (2, 1) and (1, 2) make a hole of (1, 1); with diagonal steps it would leak
    // out to (0, 0) at the edge.
    const int gaps = ConnectedComponentLabeling(grid, false);
    labels.clear();
    for (int label = 1; label <= gaps; ++label)
        labels.push_back(label);
    // A gap that reaches the grid's edge is open to the outside, not a hole.
    for (const MeshInfo& info : grid.Cells()) {
        // One edge cell drops the whole gap, since its cells share a label. Occupied cells carry
        // 0, which is not in the list.
        if (info.x == 0 || info.x == maxX || info.y == minY || info.y == maxY)
            std::erase(labels, info.Label);
    }
    AddContours(grid, labels, blockSize, round, lineWidth, lineUVScale, true, strips);

    Engine::Mesh mesh = Engine::Mesh::Combine(strips);
    mesh.RecalculateBounds();
    return mesh;
}

// The first pass gives a cell the smallest label among its visited neighbours, or a new one, and
// notes which labels met. The cells have to be in row order, as it looks only at the row above and
// the cell to the left. With dir8, the rows X.X and XXX start with labels 1 and 2; the middle cell
// below meets both, and in the end the whole group carries 1. The result is still 2, so callers
// must expect labels that no cell carries.
int Border::ConnectedComponentLabeling(ListMeshInfo& data, bool dir8)
{
    // equivalents[label] lists the labels known to be the same group, the label itself first.
    std::vector<std::vector<int>> equivalents(1);
    std::vector<int> collected;
    for (MeshInfo& info : data.Cells()) {
        if (!info.Exist)
            continue;
        collected.clear();
        const auto collect = [&](int x, int y) {
            const MeshInfo* neighbour = data.Item(x, y);
            if (neighbour && neighbour->Label != 0)
                collected.push_back(neighbour->Label);
        };
        collect(info.x, info.y - 1);
        collect(info.x - 1, info.y);
        if (dir8) {
            collect(info.x + 1, info.y - 1);
            collect(info.x - 1, info.y - 1);
        }
        if (collected.empty()) {
            info.Label = static_cast<int>(equivalents.size());
            equivalents.push_back({info.Label});
            continue;
        }
        info.Label = *std::min_element(collected.begin(), collected.end());
        for (const int label : collected) {
            for (const int other : collected)
                AddUnique(equivalents[static_cast<size_t>(label)], other);
        }
    }
    // Passes a label's list on to the labels in it, so that they learn of smaller ones met
    // indirectly: if 3 met 2 and 2 met 1, label 3 gets 1 from the list of 2.
    for (size_t label = 1; label < equivalents.size(); ++label) {
        const std::vector<int> list = equivalents[label];
        for (const int other : list) {
            if (other == static_cast<int>(label))
                continue;
            for (const int same : list)
                AddUnique(equivalents[static_cast<size_t>(other)], same);
        }
    }
    for (MeshInfo& info : data.Cells()) {
        if (info.Label == 0)
            continue;
        const std::vector<int>& list = equivalents[static_cast<size_t>(info.Label)];
        info.Label = *std::min_element(list.begin(), list.end());
    }
    return static_cast<int>(equivalents.size()) - 1;
}

// The weights run clockwise from the top-left cell: 1, 2, 4, 8. The two bottom cells alone give 4
// + 8 = 12. A cell outside the grid counts as unlabelled, which lets contours close along the
// edge.
int Border::CheckMarchingSquare(const ListMeshInfo& data, int x, int y, int label)
{
    const auto has = [&](int cx, int cy) {
        const MeshInfo* info = data.Item(cx, cy);
        return info && info->Label == label;
    };
    int squareCase = 0;
    if (has(x, y))
        squareCase += 1;
    if (has(x + 1, y))
        squareCase += 2;
    if (has(x + 1, y + 1))
        squareCase += 4;
    if (has(x, y + 1))
        squareCase += 8;
    return squareCase;
}

std::optional<std::vector<Vec3>> Border::DetectingMarchingSquares(const ListMeshInfo& data, int label)
{
    // The first match in row order has no labelled cell above it or to its left, so the square up
    // and left of it is case 4. The contour passes that corner once, and coming back to it ends
    // the walk.
    const auto first = std::find_if(data.Cells().begin(), data.Cells().end(),
                                    [label](const MeshInfo& info) { return info.Label == label; });
    if (first == data.Cells().end())
        return std::nullopt;
    const int startX = first->x - 1;
    const int startY = first->y - 1;
    int squareCase = CheckMarchingSquare(data, startX, startY, label);
    if (squareCase == 0 || squareCase == 15)
        return std::nullopt;

    enum class Step { None, Left, Right, Up, Down };
    std::vector<Vec3> path{Vec3(static_cast<float>(startX), static_cast<float>(startY), 0)};
    int x = startX;
    int y = startY;
    Step previous = Step::None;
    // A contour passes each corner of the grid at most twice; a longer walk is lost.
    const size_t longest = 2 * (data.Cells().size() + 4) * 4;
    while (path.size() <= longest) {
        Step step = Step::None;
        // The walk keeps the label's cells on its right, with y growing downward. Around the lone
        // cell (0, 0) it goes through (-1, -1), (0, -1), (0, 0) and (-1, 0) by the cases 4, 8, 1
        // and 2.
        switch (squareCase) {
        case 1:
        case 3:
        case 7:
            step = Step::Left;
            break;
        case 2:
        case 6:
        case 14:
            step = Step::Up;
            break;
        case 4:
        case 12:
        case 13:
            step = Step::Right;
            break;
        case 8:
        case 9:
        case 11:
            step = Step::Down;
            break;
        // In cases 5 and 10 two cells touch at the corner, so the way out depends on the way in.
        // Coming down beside the top-left cell, the walk turns right along the bottom-right one,
        // which keeps both in one contour, in step with the 8-connected labelling.
        case 5:
            step = previous == Step::Down ? Step::Right : Step::Left;
            break;
        case 10:
            step = previous == Step::Left ? Step::Down : Step::Up;
            break;
        default:
            return std::nullopt;
        }
        x += step == Step::Right ? 1 : step == Step::Left ? -1 : 0;
        y += step == Step::Down ? 1 : step == Step::Up ? -1 : 0;
        previous = step;
        path.emplace_back(static_cast<float>(x), static_cast<float>(y), 0);
        if (x == startX && y == startY)
            return path;
        squareCase = CheckMarchingSquare(data, x, y, label);
    }
    return std::nullopt;
}

// Expects the last point to repeat the first: the loop leaves it out, the first corner takes the
// point before it as its predecessor, and the result is closed again at the end.
std::vector<Vec3> Border::MakeRound(const std::vector<Vec3>& vec, float radius)
{
    std::vector<Vec3> result;
    if (vec.size() < 2)
        return vec;
    result.reserve(vec.size() * 3);
    for (size_t k = 0; k + 1 < vec.size(); ++k) {
        const Vec3 point = vec[k];
        const Vec3 previous = k == 0 ? vec[vec.size() - 2] : vec[k - 1];
        const Vec3 dPrev = UnitOrZero(previous - point);
        const Vec3 dNext = UnitOrZero(vec[k + 1] - point);
        // A dot product near 0 marks a right angle; a straight stretch gives -1 and keeps its
        // point. With a corner at the origin, directions (-1, 0) and (0, 1) and a radius of 0.07,
        // the points are (-0.07, 0), (-0.021, 0.021) and (0, 0.07).
        if (std::abs(glm::dot(dPrev, dNext)) < 0.1f) {
            result.push_back(point + dPrev * radius);
            result.push_back(point + (dPrev + dNext) * radius * 0.3f);
            result.push_back(point + dNext * radius);
        } else {
            result.push_back(point);
        }
    }
    result.push_back(result.front());
    return result;
}

Engine::Mesh Border::CreateLineMesh(std::span<const Vec3> pos, float lineWidth, float uvScale, bool flipY, bool closed,
                                    bool isHole, LineOffset Loffset)
{
    Engine::Mesh mesh;
    const size_t n = pos.size();
    if (n < 2)
        return mesh;
    mesh.vertices.resize(2 * n);
    mesh.uv.resize(2 * n);
    // Point k owns vertices 2k and 2k + 1, one on either side of the strip. The indices have 16
    // bits, so a path can hold at most 32768 points.
    for (size_t k = 0; k + 1 < n; ++k) {
        const auto a = static_cast<uint16_t>(2 * k);
        mesh.indices.insert(mesh.indices.end(),
                            {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 2),
                             static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 3), static_cast<uint16_t>(a + 2)});
    }

    std::vector<float> along(n, 0);
    for (size_t k = 1; k < n; ++k)
        along[k] = along[k - 1] + glm::length(pos[k] - pos[k - 1]);
    const float total = along.back();
    // The length is rounded to whole units first, so that with a whole uvScale the texture meets
    // itself at the seam: a length of 7.6 and a scale of 3 give 8 * 3 = 24 repeats.
    const float repeats = std::trunc(total + 0.5f) * uvScale;
    const float vFirst = flipY ? 1.0f : 0.0f;

    // The last point of a closed path repeats the first, so the segment that leaves it runs to
    // pos[1]. Both ends of the strip thus get the same normal and meet without a gap.
    const auto outgoing = [&](size_t k) { return k + 1 < n ? pos[k + 1] - pos[k] : pos[1] - pos[k]; };
    const auto normalOf = [&](size_t k) { return SegmentNormal(pos[k], pos[k] + outgoing(k)); };
    for (size_t k = 0; k < n; ++k) {
        const Vec3 previousNormal =
            k > 0 ? SegmentNormal(pos[k - 1], pos[k]) : (closed ? SegmentNormal(pos[n - 2], pos[n - 1]) : Vec3(0));
        const Vec3 normal = UnitOrZero(previousNormal + normalOf(k));
        const Vec3 point = pos[k];
        Vec3 first = point;
        Vec3 second = point;
        switch (Loffset) {
        case LineOffset::Outer:
            second = point + normal * lineWidth;
            break;
        case LineOffset::Inner:
            first = point - normal * lineWidth;
            break;
        case LineOffset::Centered: {
            // A mitre: the strip keeps its width through a corner.
            const Vec3 direction = UnitOrZero(outgoing(k));
            // The sine is 1 on a straight stretch. At a right angle it is about 0.707, so a width
            // of 0.15 gives a half of 0.075 / 0.707, about 0.106. The clamp keeps rounding errors
            // from putting a negative number under the root.
            const float sine = std::sqrt(std::max(0.0f, 1 - std::pow(glm::dot(direction, normal), 2.0f)));
            const float half = sine > TINY ? (lineWidth / 2) / sine : lineWidth / 2;
            first = point - normal * half;
            second = point + normal * half;
            // The normal points into the labelled cells, which for a hole are the gap itself. The
            // swap keeps the first vertex on the side away from the board's cells, as it is for a
            // frame.
            if (isHole)
                std::swap(first, second);
            break;
        }
        }
        mesh.vertices[2 * k] = first;
        mesh.vertices[2 * k + 1] = second;
        const float u = total > 0 ? along[k] * repeats / total : 0;
        mesh.uv[2 * k] = {u, vFirst};
        mesh.uv[2 * k + 1] = {u, 1 - vFirst};
    }
    mesh.RecalculateBounds();
    return mesh;
}

} // namespace ZorvKel3
