/*
 * Turns anchors, pivot, offset and size into an object's local position, and converts between
 * screen and local points for hit tests and clips. The setters only store a value and raise the
 * shared layout generation; size and position follow later, when Place runs with the parent's
 * rectangle. PlaceAt overrules the anchors for the next Place, and both ways end in Write, which
 * remembers what it wrote so that a later move of the object can be told apart. RectSpec fills a
 * rectangle from template values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

const bool REGISTERED = RegisterComponent<RectTransform>("RectTransform") && RegisterNode<Panel>("Panel");

} // namespace

void RectTransform::SetAnchorMin(Vec2 anchor)
{
    m_anchorMin = anchor;
    SetLayoutDirty();
}

void RectTransform::SetAnchorMax(Vec2 anchor)
{
    m_anchorMax = anchor;
    SetLayoutDirty();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max)
{
    m_anchorMin = min;
    m_anchorMax = max;
    SetLayoutDirty();
}

void RectTransform::SetPivot(Vec2 pivot)
{
    m_pivot = pivot;
    SetLayoutDirty();
}

void RectTransform::SetAnchoredPosition(Vec2 position)
{
    m_anchoredPosition = position;
    SetLayoutDirty();
}

void RectTransform::SetSizeDelta(Vec2 size)
{
    m_sizeDelta = size;
    SetLayoutDirty();
}

void RectTransform::Stretch()
{
    m_anchorMin = Vec2(0);
    m_anchorMax = Vec2(1);
    m_anchoredPosition = Vec2(0);
    m_sizeDelta = Vec2(0);
    SetLayoutDirty();
}

void RectTransform::SetIgnoreLayout(bool ignore)
{
    m_ignoreLayout = ignore;
    SetLayoutDirty();
}

// On a stretched axis the delta is only an offset from the parent's span, so the last laid-out
// size stands in. With a delta of (-40, 80), x stretched and a laid-out width of 1040, this gives
// (1040, 80).
Vec2 RectTransform::PreferredSize() const
{
    Vec2 size = m_sizeDelta;
    for (int axis = 0; axis < 2; ++axis) {
        if (m_anchorMin[axis] != m_anchorMax[axis])
            size[axis] = m_size[axis];
    }
    return size;
}

void RectTransform::Place(const Engine::Rect& parentRect)
{
    // A group's placement holds for one call: without a new PlaceAt, the next Place goes back to
    // the anchors.
    if (m_driven) {
        m_driven = false;
        Write(m_drivenPosition, m_drivenSize);
        return;
    }
    // A move of the transform since the last layout (a tween, a drag) belongs to the anchored position.
    if (m_hasWritten) {
        const Vec2 drift = Vec2(Owner().LocalPosition()) - m_written;
        m_anchoredPosition += drift;
    }
    // For a parent from (-540, -960) to (540, 960), anchors 0 and 1 and a delta of -40 on both
    // axes give a size of 1040 by 1880. A sum below zero becomes 0.
    const Vec2 parentSize = parentRect.Size();
    const Vec2 anchorMin = parentRect.min + m_anchorMin * parentSize;
    const Vec2 anchorMax = parentRect.min + m_anchorMax * parentSize;
    const Vec2 size = glm::max(anchorMax - anchorMin + m_sizeDelta, Vec2(0));
    const Vec2 reference = anchorMin + (anchorMax - anchorMin) * m_pivot;
    Write(reference + m_anchoredPosition, size);
}

void RectTransform::PlaceAt(Vec2 pivotPosition, Vec2 size)
{
    m_driven = true;
    m_drivenPosition = pivotPosition;
    m_drivenSize = size;
}

void RectTransform::Write(Vec2 pivotPosition, Vec2 size)
{
    m_size = size;
    m_written = pivotPosition;
    m_hasWritten = true;
    Object& owner = Owner();
    const Vec3 current = owner.LocalPosition();
    // An unchanged position is not set again, and z stays the object's own.
    if (Vec2(current) != pivotPosition)
        owner.SetLocalPosition({pivotPosition, current.z});
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const
{
    const Affine toScreen = Canvas::CanvasToScreenMatrix() * Owner().WorldMatrix();
    return toScreen.Inverse() * screen;
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const
{
    return (Canvas::CanvasToScreenMatrix() * Owner().WorldMatrix()) * local;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const
{
    const Vec2 local = ScreenToLocal(screen);
    const Engine::Rect rect = LocalRect();
    return local.x >= rect.min.x && local.x <= rect.max.x && local.y >= rect.min.y && local.y <= rect.max.y;
}

Rect RectTransform::ScreenRect() const
{
    const Engine::Rect rect = LocalRect();
    const Vec2 corners[4] = {LocalToScreen(rect.min), LocalToScreen(rect.max), LocalToScreen({rect.min.x, rect.max.y}),
                             LocalToScreen({rect.max.x, rect.min.y})};
    // All four corners count, since under rotation the outermost points need not be the
    // rectangle's min and max.
    Engine::Rect bounds{corners[0], corners[0]};
    for (const Vec2 corner : corners) {
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    return bounds;
}

Canvas* RectTransform::OwnerCanvas() const
{
    return Owner().GetComponentInParent<Canvas>();
}

void RectSpec::Bind(Binder& binder)
{
    binder.Field("anchor", m_anchor);
    binder.Field("anchorMin", m_anchorMin);
    binder.Field("anchorMax", m_anchorMax);
    binder.Field("pivot", m_pivot);
    binder.Field("size", m_size);
    binder.Field("fill", m_fill);
    binder.Field("ignoreLayout", m_ignoreLayout);
}

RectTransform& RectSpec::Apply(Object& object) const
{
    RectTransform* existing = object.GetComponent<RectTransform>();
    RectTransform& rect = existing ? *existing : object.AddComponent<RectTransform>();
    if (!existing)
        rect.m_anchoredPosition = Vec2(object.LocalPosition());
    const auto given = [](Vec2 value) { return value.x != UNSET; };
    // Fill goes first, so that anchors or a size given beside it win. It also clears the position
    // taken over above.
    if (m_fill)
        rect.Stretch();
    if (given(m_anchor))
        rect.SetAnchors(m_anchor, m_anchor);
    if (given(m_anchorMin))
        rect.SetAnchorMin(m_anchorMin);
    if (given(m_anchorMax))
        rect.SetAnchorMax(m_anchorMax);
    if (given(m_pivot))
        rect.SetPivot(m_pivot);
    if (given(m_size))
        rect.SetSizeDelta(m_size);
    if (m_ignoreLayout)
        rect.SetIgnoreLayout(true);
    return rect;
}

} // namespace Engine
