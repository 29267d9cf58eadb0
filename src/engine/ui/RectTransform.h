#pragma once

// The rectangle of an object on the canvas: anchors in the parent's rectangle (from 0 to 1, lower left to upper
// right), a pivot in its own, a position of the pivot from the anchors and a size beyond the anchors' span, all in
// design pixels. The canvas turns these into the object's local position during its layout phase, so a screen sets
// no pixel positions: it anchors, stretches and lets rows, columns and grids place its parts.
//
// Moving the object's transform directly (a tween sliding a popup in) is kept as a move of the anchored position
// when the canvas lays the rectangle out again.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {

class Binder;
class Canvas;

class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 pivot);
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 size);
    // Fills the parent: anchors from corner to corner, no offsets.
    void Stretch();
    // Kept out of the rows, columns and grids of its parent, which then place it by its own anchors.
    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    // As the last layout left it: the rectangle in the object's own units, around the pivot, and its size.
    Rect LocalRect() const { return {-m_pivot * m_size, (Vec2(1) - m_pivot) * m_size}; }
    Vec2 Size() const { return m_size; }
    // The size that a row or column gives this rectangle: its own when its anchors do not stretch it.
    Vec2 PreferredSize() const;

    // Screen pixels (x right, y down) and the object's local units.
    Vec2 ScreenToLocal(Vec2 screen) const;
    Vec2 LocalToScreen(Vec2 local) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // The rectangle's bounds on the screen, as a clip takes them.
    Rect ScreenRect() const;
    Vec2 ScreenPosition() const { return LocalToScreen(Vec2(0)); }

    Canvas* OwnerCanvas() const;

    // Asks for a layout in this frame's layout phase.
    static void SetLayoutDirty() { ++s_layoutGeneration; }
    static uint64_t LayoutGeneration() { return s_layoutGeneration; }

    void OnEnabled() override { SetLayoutDirty(); }
    void OnDisabled() override { SetLayoutDirty(); }

private:
    friend class Canvas;
    friend class LayoutGroup;
    friend class RectSpec;
    friend class AspectFitter;

    // The layout's side: the rectangle from the anchors in the parent's, or as a row or column placed it.
    void Place(const Rect& parentRect);
    void PlaceAt(Vec2 pivotPosition, Vec2 size);
    void Write(Vec2 pivotPosition, Vec2 size);

    static inline uint64_t s_layoutGeneration = 1;

    Vec2 m_anchorMin{0.5f};
    Vec2 m_anchorMax{0.5f};
    Vec2 m_pivot{0.5f};
    Vec2 m_anchoredPosition{0};
    Vec2 m_sizeDelta{100};
    Vec2 m_size{100};
    Vec2 m_written{0};
    bool m_hasWritten = false;
    bool m_ignoreLayout = false;
    bool m_driven = false;
    Vec2 m_drivenPosition{0};
    Vec2 m_drivenSize{0};
};

// The rectangle's attributes that a canvas element takes from its template: anchor (both anchors), anchorMin,
// anchorMax, pivot, size, fill (stretch over the parent) and ignoreLayout; the object's position attribute is the
// anchored position. Only what the template gives is applied.
class RectSpec {
public:
    void Bind(Binder& binder);
    // The object's rectangle, made when it has none, with the template's values.
    RectTransform& Apply(Object& object) const;

private:
    static constexpr float UNSET = -1e30f;

    Vec2 m_anchor{UNSET};
    Vec2 m_anchorMin{UNSET};
    Vec2 m_anchorMax{UNSET};
    Vec2 m_pivot{UNSET};
    Vec2 m_size{UNSET};
    bool m_fill = false;
    bool m_ignoreLayout = false;
};

// The base of what stands on the canvas and does not draw: layout groups, widgets, plain panels.
class CanvasElement : public Component {
public:
    void Bind(Binder& binder) override { m_rectSpec.Bind(binder); }
    void OnCreate() override { m_rect = &m_rectSpec.Apply(Owner()); }

    RectTransform& Rect() const { return m_rect ? *m_rect : m_rectSpec.Apply(Owner()); }

private:
    RectSpec m_rectSpec;
    RectTransform* m_rect = nullptr;
};

// A plain rectangle that holds and places others.
class Panel : public CanvasElement {};

} // namespace Engine
