/*
 * Measures and places child rectangles in rows, columns and grids, and resizes a rectangle to an
 * aspect ratio. ContentSize measures the children and Arrange places them; both walk them through
 * EachChild, so they see the same set in the same order. FitSelf and Fit write a rectangle's own
 * size instead of moving children. The setters only store a value and mark the layout dirty.
 */
#include "engine/ui/Layout.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

const bool REGISTERED = RegisterNode<Row>("Row") && RegisterNode<Column>("Column") && RegisterNode<Grid>("Grid") &&
                        RegisterComponent<AspectFitter>("AspectFitter");

} // namespace

void LayoutGroup::Bind(Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Field("gap", m_gap);
    binder.Field("padding", m_padding);
    binder.Field("align", m_align);
    binder.Field("crossAlign", m_crossAlign);
    binder.Field("fit", m_fit);
}

void LayoutGroup::SetGap(float gap)
{
    m_gap = gap;
    RectTransform::SetLayoutDirty();
}

void LayoutGroup::SetPadding(float padding)
{
    m_padding = padding;
    RectTransform::SetLayoutDirty();
}

void LayoutGroup::SetAlignment(Align align)
{
    m_align = align;
    RectTransform::SetLayoutDirty();
}

void LayoutGroup::SetCrossAlignment(Align align)
{
    m_crossAlign = align;
    RectTransform::SetLayoutDirty();
}

void LayoutGroup::SetFits(bool fit)
{
    m_fit = fit;
    RectTransform::SetLayoutDirty();
}

Vec2 LayoutGroup::SizeOf(const RectTransform& child)
{
    // A fitting group is measured from its contents, down through nested groups, so the result
    // does not depend on whether it has been fitted yet.
    if (const auto* group = child.Owner().GetComponent<LayoutGroup>(); group && group->m_fit)
        return group->ContentSize();
    return child.PreferredSize();
}

// Skips children that are inactive, being destroyed, without a rectangle or told to ignore layout.
// It walks by index, so the callback must not add or remove children.
template <class Each>
void LayoutGroup::EachChild(Each each) const
{
    const Object& owner = Owner();
    for (size_t index = 0; index < owner.ChildCount(); ++index) {
        Object& child = owner.Child(index);
        if (!child.ActiveSelf() || child.IsDestroying())
            continue;
        if (auto* rect = child.GetComponent<RectTransform>(); rect && !rect->IgnoreLayout())
            each(*rect);
    }
}

void LayoutGroup::FitSelf(RectTransform& rect) const
{
    if (m_fit)
        rect.m_size = ContentSize();
}

float LayoutGroup::AlignIn(Align align, float span, float length) const
{
    // For a span of 100 and a length of 40 the offsets are 0, 30 and 60. Content longer than the
    // span makes the last two negative.
    switch (align) {
    case Align::Start:
        return 0;
    case Align::Center:
        return (span - length) / 2;
    case Align::End:
        return span - length;
    }
    return 0;
}

Vec2 Row::ContentSize() const
{
    const int main = MainAxis();
    const int cross = 1 - main;
    Vec2 size(0);
    int count = 0;
    EachChild([&](const RectTransform& child) {
        const Vec2 childSize = SizeOf(child);
        size[main] += childSize[main];
        size[cross] = std::max(size[cross], childSize[cross]);
        ++count;
    });
    // Children of 30 by 20 and 50 by 40 in a row, with a gap of 10 and padding of 5, give 100 by
    // 50. With no children only the padding is left.
    if (count > 1)
        size[main] += m_gap * static_cast<float>(count - 1);
    return size + Vec2(2 * m_padding);
}

void Row::Arrange(RectTransform& rect)
{
    const int main = MainAxis();
    const int cross = 1 - main;
    const Engine::Rect local = rect.LocalRect();
    const Engine::Rect inner{local.min + Vec2(m_padding), local.max - Vec2(m_padding)};
    const Vec2 span = inner.Size();
    // The inner rectangle has already lost the padding, so it comes off the content too before the
    // two are compared.
    const Vec2 content = ContentSize() - Vec2(2 * m_padding);

    // Along the main axis a row runs from the left and a column from the top, and so does the cross axis of each.
    float cursor = AlignIn(m_align, span[main], content[main]);
    EachChild([&](RectTransform& child) {
        const Vec2 size = SizeOf(child);
        Vec2 min;
        const float crossOffset = AlignIn(m_crossAlign, span[cross], size[cross]);
        if (main == 0) {
            min.x = inner.min.x + cursor;
            min.y = inner.max.y - crossOffset - size.y;
        } else {
            min.y = inner.max.y - cursor - size.y;
            min.x = inner.min.x + crossOffset;
        }
        // The position passed on is the pivot's: a min of 10, a width of 40 and a pivot of 0.5
        // give 30.
        PlaceChild(child, min + child.Pivot() * size, size);
        cursor += size[main] + m_gap;
    });
}

void Grid::Bind(Binder& binder)
{
    LayoutGroup::Bind(binder);
    binder.Field("cellSize", m_cellSize);
    binder.Field("columns", m_columns);
    binder.Field("spacing", m_spacing);
}

void Grid::SetCellSize(Vec2 size)
{
    m_cellSize = size;
    RectTransform::SetLayoutDirty();
}

void Grid::SetColumns(int columns)
{
    m_columns = columns;
    RectTransform::SetLayoutDirty();
}

void Grid::SetSpacing(Vec2 spacing)
{
    m_spacing = spacing;
    RectTransform::SetLayoutDirty();
}

int Grid::ChildCount() const
{
    int count = 0;
    EachChild([&](const RectTransform&) { ++count; });
    return count;
}

int Grid::ColumnsFor(float width) const
{
    if (m_columns > 0)
        return m_columns;
    const float spacing = m_spacing.x >= 0 ? m_spacing.x : m_gap;
    // A row of n cells has only n - 1 spacings, so one is added to the width: 320 with cells of
    // 100 and spacing of 10 gives 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((width + spacing) / (m_cellSize.x + spacing))));
}

Vec2 Grid::ContentSize() const
{
    // A negative x spacing selects the gap for both axes.
    const Vec2 spacing = m_spacing.x >= 0 ? m_spacing : Vec2(m_gap);
    const int count = ChildCount();
    const float width = Rect().Size().x - 2 * m_padding;
    const int columns = std::min(count, ColumnsFor(width));
    // Rounds up: 7 children in 3 columns take 3 rows. An empty grid gets 0 by 0 cells, and the max
    // below turns the negative spacing into zero.
    const int rows = columns > 0 ? (count + columns - 1) / columns : 0;
    const Vec2 cells(static_cast<float>(columns), static_cast<float>(rows));
    return glm::max(cells * m_cellSize + (cells - Vec2(1)) * spacing, Vec2(0)) + Vec2(2 * m_padding);
}

void Grid::Arrange(RectTransform& rect)
{
    const Vec2 spacing = m_spacing.x >= 0 ? m_spacing : Vec2(m_gap);
    const Engine::Rect local = rect.LocalRect();
    const Engine::Rect inner{local.min + Vec2(m_padding), local.max - Vec2(m_padding)};
    const int count = ChildCount();
    // At least one column, or an empty grid would divide by zero on the next line.
    const int columns = std::max(1, std::min(count, ColumnsFor(inner.Size().x)));
    const int rows = (count + columns - 1) / columns;
    const Vec2 cells(static_cast<float>(columns), static_cast<float>(rows));
    const Vec2 used = cells * m_cellSize + (cells - Vec2(1)) * spacing;
    const float left = inner.min.x + AlignIn(m_align, inner.Size().x, used.x);
    const float top = inner.max.y - AlignIn(m_crossAlign, inner.Size().y, used.y);
    int index = 0;
    EachChild([&](RectTransform& child) {
        const Vec2 cell(static_cast<float>(index % columns), static_cast<float>(index / columns));
        // Index 4 in 3 columns is cell (1, 1); with cells of 100 by 50 and spacing of 10 its lower
        // left corner is 110 right of left and 110 below top.
        const Vec2 min(left + cell.x * (m_cellSize.x + spacing.x),
                       top - (cell.y + 1) * m_cellSize.y - cell.y * spacing.y);
        PlaceChild(child, min + child.Pivot() * m_cellSize, m_cellSize);
        ++index;
    });
}

void AspectFitter::Bind(Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Field("mode", m_mode);
    binder.Field("aspectRatio", m_aspectRatio);
}

void AspectFitter::SetMode(AspectMode mode)
{
    m_mode = mode;
    RectTransform::SetLayoutDirty();
}

void AspectFitter::SetAspectRatio(float ratio)
{
    m_aspectRatio = std::max(ratio, 1e-4f);
    RectTransform::SetLayoutDirty();
}

void AspectFitter::Fit(RectTransform& rect, Vec2 parentSize) const
{
    // Repeated from the setter because Bind hands the field over directly.
    const float ratio = std::max(m_aspectRatio, 1e-4f);
    Vec2 size = rect.m_size;
    switch (m_mode) {
    case AspectMode::None:
        return;
    case AspectMode::WidthControlsHeight:
        size.y = size.x / ratio;
        break;
    case AspectMode::HeightControlsWidth:
        size.x = size.y * ratio;
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        // For a 200 by 100 parent and a ratio of 1 the parent is wider: fitting goes by height and
        // gives 100 by 100, enveloping goes by width and gives 200 by 200.
        const bool wider = parentSize.x / std::max(parentSize.y, 1e-4f) > ratio;
        const bool byHeight = m_mode == AspectMode::FitInParent ? wider : !wider;
        size = byHeight ? Vec2(parentSize.y * ratio, parentSize.y) : Vec2(parentSize.x, parentSize.x / ratio);
        break;
    }
    }
    rect.m_size = size;
}

} // namespace Engine
