#pragma once

// Layout groups place their children's rectangles: a row from left to right, a column from top to bottom, a grid
// in cells, each with a gap between children, padding inside its edges and an alignment of the run in its
// rectangle. A child keeps its own size; one that ignores layout is placed by its anchors. A group that fits takes
// the size of what it holds, so a column of buttons can size its frame.
//
// An aspect fitter keeps a rectangle at a width-to-height ratio: one side follows the other, or the rectangle fits
// inside its parent or covers it.

#include "engine/ui/RectTransform.h"

namespace Engine {

// Where a run of children sits along an axis: at its start (left, top), in the middle, or at its end.
enum class Align { Start, Center, End };

class LayoutGroup : public CanvasElement {
public:
    void Bind(Binder& binder) override;

    float Gap() const { return m_gap; }
    void SetGap(float gap);
    float Padding() const { return m_padding; }
    void SetPadding(float padding);
    Align Alignment() const { return m_align; }
    void SetAlignment(Align align);
    Align CrossAlignment() const { return m_crossAlign; }
    void SetCrossAlignment(Align align);
    bool Fits() const { return m_fit; }
    void SetFits(bool fit);

    // The size that the children take with the padding.
    virtual Vec2 ContentSize() const = 0;
    // The size that a group gives a child: a fitting group's content, else the child's own.
    static Vec2 SizeOf(const RectTransform& child);

protected:
    friend class Canvas;

    template <class Each>
    void EachChild(Each each) const;
    void FitSelf(RectTransform& rect) const;
    static void PlaceChild(RectTransform& child, Vec2 pivotPosition, Vec2 size) { child.PlaceAt(pivotPosition, size); }
    virtual void Arrange(RectTransform& rect) = 0;
    // The offset along an axis of a run of this length in a span, from the span's start.
    float AlignIn(Align align, float span, float length) const;

    float m_gap = 0;
    float m_padding = 0;
    Align m_align = Align::Center;
    Align m_crossAlign = Align::Center;
    bool m_fit = false;
};

// Children side by side, from left to right (or along a column, from top to bottom).
class Row : public LayoutGroup {
public:
    Vec2 ContentSize() const override;

protected:
    void Arrange(RectTransform& rect) override;
    virtual int MainAxis() const { return 0; }
};

class Column : public Row {
protected:
    int MainAxis() const override { return 1; }
};

class Grid : public LayoutGroup {
public:
    void Bind(Binder& binder) override;

    Vec2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vec2 size);
    // A fixed number of columns; 0 fits as many as the width holds.
    int Columns() const { return m_columns; }
    void SetColumns(int columns);
    Vec2 Spacing() const { return m_spacing; }
    void SetSpacing(Vec2 spacing);

    Vec2 ContentSize() const override;

protected:
    void Arrange(RectTransform& rect) override;

private:
    int ColumnsFor(float width) const;
    int ChildCount() const;

    Vec2 m_cellSize{100};
    Vec2 m_spacing{-1};
    int m_columns = 0;
};

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class AspectFitter : public CanvasElement {
public:
    void Bind(Binder& binder) override;

    AspectMode Mode() const { return m_mode; }
    void SetMode(AspectMode mode);
    float AspectRatio() const { return m_aspectRatio; }
    void SetAspectRatio(float ratio);

private:
    friend class Canvas;
    void Fit(RectTransform& rect, Vec2 parentSize) const;

    AspectMode m_mode = AspectMode::FitInParent;
    float m_aspectRatio = 1;
};

} // namespace Engine
