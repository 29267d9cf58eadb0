#pragma once

// A view that scrolls its content rectangle inside its own, clipped to it: the finger drags it and lets it glide
// on, slowing by the deceleration rate each second, and the mouse wheel moves it by steps. The content never
// leaves a gap at an edge: a content smaller than the view rests at its top (or left) edge.

#include "engine/ui/CanvasInput.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class ScrollView : public CanvasElement, public PressHandler, public DragHandler, public ScrollHandler {
public:
    void Bind(Binder& binder) override;
    void OnCreate() override;
    void OnFrame() override;

    Object* Content() const { return m_content; }
    void SetContent(Object* content) { m_content = content; }
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    Vec2 Velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = Vec2(0); }

    // How far the content has scrolled: 0 at the left and bottom ends, 1 at the right and top ones.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    void OnPointerDown(const PointerData& data) override;
    void OnBeginDrag(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;
    void OnEndDrag(const PointerData& data) override;
    void OnScroll(const PointerData& data) override;

private:
    // Moves the content by so much in the view's units, on the axes that scroll, and keeps it in bounds; returns
    // how much it really moved.
    Vec2 Move(Vec2 delta);
    // The content's rectangle in the view's units.
    Engine::Rect ContentBounds() const;
    // The move that brings the content back in bounds.
    Vec2 Correction(const Engine::Rect& content) const;

    Object* m_content = nullptr;
    bool m_horizontal = false;
    bool m_vertical = true;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_wheelStep = 120;
    bool m_clip = true;
    bool m_dragging = false;
    Vec2 m_velocity{0};
};

} // namespace Engine
