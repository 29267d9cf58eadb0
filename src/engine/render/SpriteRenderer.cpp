/*
 * Turns one sprite into tinted, textured triangles and adds them to a draw list.
 * SpriteRenderer::Draw joins the object's transform and its flips with the screen's into one
 * matrix and hands it to SpriteShape::Draw, which drops shapes that would show nothing and then
 * picks a builder by draw mode. The builders work in local units with the pivot at the origin: a
 * Frame gives the rectangle and its place on the page, and a Painter puts points on the screen.
 * Tiled and radial shapes are built in two buffers shared by all shapes, so two threads must not
 * draw at once.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

// The sprite's rectangle in local units, and where each of its points lies on the page.
struct Frame {
    Vec2 min;
    Vec2 size;
    Rect uv;

    // The page's y runs down while the local y runs up, so the bottom of the frame is the page's larger v.
    Vec2 UvAt(Vec2 local) const
    {
        // The size must not be zero on either axis; SpriteShape::Draw turns such frames away
        // before a builder runs.
        const Vec2 t = (local - min) / size;
        return {Lerp(uv.min.x, uv.max.x, t.x), Lerp(uv.max.y, uv.min.y, t.y)};
    }
};

// Stamps out vertices of one tint: the colour is set once in `colored`, and At copies it and fills
// in the rest. It holds the transform by reference, so it must not outlive the call that made it.
struct Painter {
    const Affine& toScreen;
    Vertex colored;

    Vertex At(Vec2 local, Vec2 uv) const
    {
        Vertex vertex = colored;
        vertex.position = toScreen * local;
        vertex.uv = uv;
        return vertex;
    }
};

// Puts the pivot at the local origin, so turning, scaling and flipping all happen around it: a
// size of (2, 4) with the pivot (0.5, 0) starts at (-1, 0).
Frame FrameOf(const Sprite& sprite, Vec2 size)
{
    return {-sprite.pivot * size, size, sprite.uv};
}

// The two triangles of each cell of a 4 x 4 grid of points, row by row from the bottom.
constexpr std::array<uint16_t, 54> SLICED_INDICES = [] {
    std::array<uint16_t, 54> indices{};
    size_t next = 0;
    for (uint16_t row = 0; row < 3; ++row) {
        for (uint16_t column = 0; column < 3; ++column) {
            const auto corner = static_cast<uint16_t>(row * 4 + column);
            // A point's upper neighbour is 4 further on, so the first cell gives 0, 1, 5 and 0, 5,
            // 4, and the last, from corner 10, ends at point 15.
            for (const uint16_t offset : {0, 1, 5, 0, 5, 4})
                indices[next++] = static_cast<uint16_t>(corner + offset);
        }
    }
    return indices;
}();

// Work space of the tiled and radial modes, kept from frame to frame so that drawing allocates nothing.
std::vector<Vertex> s_scratchVertices;
// Each use starts by clearing both, so their contents hold only until the next tiled or radial
// draw.
std::vector<uint16_t> s_scratchIndices;

// The insets of a sliced frame, shrunk evenly where the frame is smaller than its two borders together.
std::array<float, 2> Insets(float first, float second, float span)
{
    const float total = first + second;
    // Borders of 30 and 10 in a span of 20 become 15 and 5: they meet without crossing and keep
    // their proportion.
    if (total > span && total > 0)
        return {first * span / total, second * span / total};
    return {first, second};
}

} // namespace

Vec2 SpriteShape::NaturalSize() const
{
    return sprite ? sprite->size / pixelsPerUnit : Vec2(0);
}

Vec2 SpriteShape::DrawnSize() const
{
    if (!sprite)
        return Vec2(0);
    // Only a size of zero on both axes falls back to the sprite's own. A size of (3, 0) is taken
    // as given, and Draw then shows nothing.
    const bool sized = drawMode == SpriteDrawMode::Sliced || drawMode == SpriteDrawMode::Tiled;
    return sized && size != Vec2(0) ? size : NaturalSize();
}

void SpriteShape::Draw(DrawList& list, const SortKey& key, const Affine& toScreen) const
{
    if (!sprite || color.a <= 0)
        return;
    const Vec2 drawn = DrawnSize();
    if (drawn.x <= 0 || drawn.y <= 0)
        return;
    switch (drawMode) {
    case SpriteDrawMode::Simple:
        DrawSimple(list, key, toScreen);
        break;
    case SpriteDrawMode::Sliced:
        DrawSliced(list, key, toScreen);
        break;
    case SpriteDrawMode::Tiled:
        DrawTiled(list, key, toScreen);
        break;
    case SpriteDrawMode::Filled:
        DrawFilled(list, key, toScreen);
        break;
    }
}

void SpriteRenderer::Draw(DrawContext& context)
{
    const Affine& world = Owner().WorldMatrix();
    Affine flip;
    flip.xAxis.x = m_flipX ? -1.0f : 1.0f;
    flip.yAxis.y = m_flipY ? -1.0f : 1.0f;
    // The flip stands last in the product and so acts first, mirroring the sprite around its pivot
    // before the object's own transform applies.
    m_shape.Draw(context.list, KeyAt(context, world.origin.z), context.worldToScreen * world * flip);
}

void SpriteShape::DrawSimple(DrawList& list, const SortKey& key, const Affine& toScreen) const
{
    const Frame frame = FrameOf(*sprite, DrawnSize());
    Painter painter{toScreen, {}};
    painter.colored.SetColor(color);
    const Vec2 min = frame.min;
    const Vec2 max = frame.min + frame.size;
    const Rect& uv = frame.uv;
    // Clockwise from the upper left, which takes uv.min because the page's v grows downwards.
    const Vertex corners[4] = {
        painter.At({min.x, max.y}, uv.min),
        painter.At(max, {uv.max.x, uv.min.y}),
        painter.At({max.x, min.y}, uv.max),
        painter.At(min, {uv.min.x, uv.max.y}),
    };
    list.AddQuad(key, sprite->texture, blend, corners);
}

void SpriteShape::DrawSliced(DrawList& list, const SortKey& key, const Affine& toScreen) const
{
    const Engine::Sprite& shown = *sprite;
    const Frame frame = FrameOf(*sprite, DrawnSize());
    const glm::vec4 border = shown.border / pixelsPerUnit; // left, bottom, right, top
    const auto [left, right] = Insets(border.x, border.z, frame.size.x);
    const auto [bottom, top] = Insets(border.y, border.w, frame.size.y);
    const Vec2 min = frame.min;
    const Vec2 max = frame.min + frame.size;
    const float xs[4] = {min.x, min.x + left, max.x - right, max.x};
    const float ys[4] = {min.y, min.y + bottom, max.y - top, max.y};

    const Rect& uv = shown.uv;
    const Vec2 uvSize = uv.Size();
    // Keeps the divisions below from dividing by zero when a sprite without a size of its own is
    // given one to cover.
    const Vec2 spriteSize = glm::max(shown.size, Vec2(1e-6f));
    // The page is cut at the full borders even where Insets shrank them on the screen, so tight
    // corners are squeezed rather than cropped. A left border of 30 on a sprite 120 wide, with u
    // from 0.2 to 0.6, cuts at 0.3.
    const float us[4] = {uv.min.x, uv.min.x + shown.border.x / spriteSize.x * uvSize.x,
                         uv.max.x - shown.border.z / spriteSize.x * uvSize.x, uv.max.x};
    const float vs[4] = {uv.max.y, uv.max.y - shown.border.y / spriteSize.y * uvSize.y,
                         uv.min.y + shown.border.w / spriteSize.y * uvSize.y, uv.min.y};

    Painter painter{toScreen, {}};
    painter.colored.SetColor(color);
    std::array<Vertex, 16> vertices;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            vertices[row * 4 + column] = painter.At({xs[column], ys[row]}, {us[column], vs[row]});
    }
    list.Add(key, shown.texture, blend, vertices, SLICED_INDICES);
}

void SpriteShape::DrawTiled(DrawList& list, const SortKey& key, const Affine& toScreen) const
{
    const Engine::Sprite& shown = *sprite;
    const Vec2 tile = NaturalSize();
    if (tile.x <= 0 || tile.y <= 0)
        return;
    const Frame frame = FrameOf(*sprite, DrawnSize());
    // The small allowance stops rounding from adding a sliver: 3.00005 tiles make 3 columns, while
    // 2.5 make 3 with the last one cut.
    const int columns = static_cast<int>(std::ceil(frame.size.x / tile.x - 1e-4f));
    const int rows = static_cast<int>(std::ceil(frame.size.y / tile.y - 1e-4f));
    // Past the limit nothing is drawn at all, not a part. The limit also keeps the 16-bit indices
    // in range, as 1024 tiles need 4096 vertices.
    if (columns <= 0 || rows <= 0 || columns * rows > MAX_TILES)
        return;

    Painter painter{toScreen, {}};
    painter.colored.SetColor(color);
    const Rect& uv = shown.uv;
    const Vec2 uvSize = uv.Size();
    s_scratchVertices.clear();
    s_scratchIndices.clear();
    for (int row = 0; row < rows; ++row) {
        const float y0 = frame.min.y + static_cast<float>(row) * tile.y;
        // The top row and the right column are cut at the frame's edge, and their texture with
        // them: half a tile shows the lower or left half of the picture at its normal scale.
        const float y1 = std::min(y0 + tile.y, frame.min.y + frame.size.y);
        const float vTop = uv.max.y - (y1 - y0) / tile.y * uvSize.y;
        for (int column = 0; column < columns; ++column) {
            const float x0 = frame.min.x + static_cast<float>(column) * tile.x;
            const float x1 = std::min(x0 + tile.x, frame.min.x + frame.size.x);
            const float uRight = uv.min.x + (x1 - x0) / tile.x * uvSize.x;
            const auto first = static_cast<uint16_t>(s_scratchVertices.size());
            s_scratchVertices.push_back(painter.At({x0, y1}, {uv.min.x, vTop}));
            s_scratchVertices.push_back(painter.At({x1, y1}, {uRight, vTop}));
            s_scratchVertices.push_back(painter.At({x1, y0}, {uRight, uv.max.y}));
            s_scratchVertices.push_back(painter.At({x0, y0}, {uv.min.x, uv.max.y}));
            for (const uint16_t offset : {0, 1, 2, 0, 2, 3})
                s_scratchIndices.push_back(static_cast<uint16_t>(first + offset));
        }
    }
    list.Add(key, shown.texture, blend, s_scratchVertices, s_scratchIndices);
}

void SpriteShape::DrawFilled(DrawList& list, const SortKey& key, const Affine& toScreen) const
{
    if (fillAmount <= 0)
        return;
    const Frame frame = FrameOf(*sprite, DrawnSize());
    Painter painter{toScreen, {}};
    painter.colored.SetColor(color);
    // Taking the texture point from the position makes a partial fill uncover the picture instead
    // of squeezing it.
    const auto at = [&](Vec2 local) { return painter.At(local, frame.UvAt(local)); };
    Vec2 min = frame.min;
    Vec2 max = frame.min + frame.size;

    if (fillMethod != FillMethod::Radial360) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // With a frame from -1 to 1, an amount of 0.25 and origin 1, the filled part runs from 0.5
        // to 1. The amount is used as it stands; SpriteRenderer::SetFillAmount is what holds it
        // between 0 and 1.
        const float filled = frame.size[axis] * fillAmount;
        if (fillOrigin == 0)
            max[axis] = min[axis] + filled;
        else
            min[axis] = max[axis] - filled;
        const Vertex corners[4] = {at({min.x, max.y}), at(max), at({max.x, min.y}), at(min)};
        list.AddQuad(key, sprite->texture, blend, corners);
        return;
    }

    // The sweep runs over the square that the frame is stretched from, so a quarter of the amount always reaches
    // the next side's middle, whatever the frame's proportions.
    static constexpr Vec2 STARTS[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    // The mask wraps other origins round to the four sides, so 5 starts at the left like 1.
    const Vec2 start = STARTS[static_cast<size_t>(fillOrigin) & 3];
    const Vec2 centre = frame.min + frame.size / 2.0f;
    const Vec2 half = frame.size / 2.0f;
    const auto onEdge = [&](float turns) {
        const float angle = turns * 2 * glm::pi<float>();
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Turns the start clockwise with y up: a quarter turn takes the bottom (0, -1) to the left
        // (-1, 0). Dividing by the longer component then pushes the point out to the square's
        // edge, and `half` stretches it to the frame.
        const Vec2 direction(start.x * c + start.y * s, -start.x * s + start.y * c);
        return centre + direction / std::max(std::abs(direction.x), std::abs(direction.y)) * half;
    };
    s_scratchVertices.clear();
    s_scratchIndices.clear();
    s_scratchVertices.push_back(at(centre));
    s_scratchVertices.push_back(at(onEdge(0)));
    // Every start is the middle of a side, so the corners lie at these same turns for all origins.
    // Each one passed needs a point, or the fan would cut straight across it. One exactly at the
    // amount is left to the closing point, which would otherwise double it.
    for (const float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
        if (corner >= fillAmount)
            break;
        s_scratchVertices.push_back(at(onEdge(corner)));
    }
    s_scratchVertices.push_back(at(onEdge(fillAmount)));
    // A fan around the centre, point 0. Half a turn has the start, two corners and the end, which
    // make three triangles; a full turn makes six.
    for (uint16_t index = 2; index < s_scratchVertices.size(); ++index) {
        s_scratchIndices.push_back(0);
        s_scratchIndices.push_back(static_cast<uint16_t>(index - 1));
        s_scratchIndices.push_back(index);
    }
    list.Add(key, sprite->texture, blend, s_scratchVertices, s_scratchIndices);
}

} // namespace Engine
