/*
 * Slides a content object inside the view's rectangle by drag, glide and wheel. Each of these,
 * like a set normalized position, goes through Move, which drops the axes that do not scroll, adds
 * the Correction that keeps the content at the view's edges and returns the distance really
 * covered. Drags turn that distance into a velocity, which OnFrame spends once the drag has ended.
 */
#include "engine/ui/ScrollView.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <cmath>

namespace Engine {

namespace {

const bool REGISTERED = RegisterNode<ScrollView>("ScrollView");

} // namespace

void ScrollView::Bind(Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Ref("content", m_content, false);
    binder.Field("horizontal", m_horizontal);
    binder.Field("vertical", m_vertical);
    binder.Field("inertia", m_inertia);
    binder.Field("decelerationRate", m_decelerationRate);
    binder.Field("wheelStep", m_wheelStep);
    binder.Field("clip", m_clip);
}

void ScrollView::OnCreate()
{
    CanvasElement::OnCreate();
    if (m_clip && !Owner().GetComponent<Mask>())
        Owner().AddComponent<Mask>();
}

// Scale is counted but rotation is not, and the content's local position is taken as view units,
// which holds for a direct child of the view.
Rect ScrollView::ContentBounds() const
{
    const auto* rect = m_content ? m_content->GetComponent<RectTransform>() : nullptr;
    if (!rect)
        return {};
    Engine::Rect bounds = rect->LocalRect();
    const Vec2 at(m_content->LocalPosition());
    const Vec2 scale(m_content->LocalScale());
    return {at + bounds.min * scale, at + bounds.max * scale};
}

// In a view from -400 to 400 in y, a content from -700 to 300 leaves 100 open at the top, so
// correction.y is 100.
Vec2 ScrollView::Correction(const Engine::Rect& content) const
{
    const Engine::Rect view = Rect().LocalRect();
    Vec2 correction(0);
    // x rests at the left, y at the top, when the content is the smaller.
    if (content.Size().x <= view.Size().x)
        correction.x = view.min.x - content.min.x;
    else if (content.min.x > view.min.x)
        correction.x = view.min.x - content.min.x;
    else if (content.max.x < view.max.x)
        correction.x = view.max.x - content.max.x;
    if (content.Size().y <= view.Size().y)
        correction.y = view.max.y - content.max.y;
    else if (content.max.y < view.max.y)
        correction.y = view.max.y - content.max.y;
    else if (content.min.y > view.min.y)
        correction.y = view.min.y - content.min.y;
    if (!m_horizontal)
        correction.x = 0;
    if (!m_vertical)
        correction.y = 0;
    return correction;
}

Vec2 ScrollView::Move(Vec2 delta)
{
    if (!m_content)
        return Vec2(0);
    if (!m_horizontal)
        delta.x = 0;
    if (!m_vertical)
        delta.y = 0;
    Engine::Rect content = ContentBounds();
    content.min += delta;
    content.max += delta;
    // A push past an edge is cancelled here: with the content's top at the view's top, a delta of
    // -30 meets a correction of 30 and nothing moves.
    const Vec2 moved = delta + Correction(content);
    if (moved != Vec2(0)) {
        // The transform moves alone; the next layout keeps the move as the content's anchored position.
        const Vec3 position = m_content->LocalPosition();
        m_content->SetLocalPosition({Vec2(position) + moved, position.z});
    }
    return moved;
}

// A content from -600 to 400 in a view from -400 to 400 has 200 of room and gives 200 / 200 = 1,
// its top end. An axis without room gives 0.
Vec2 ScrollView::NormalizedPosition() const
{
    const Engine::Rect view = Rect().LocalRect();
    const Engine::Rect content = ContentBounds();
    const Vec2 room = content.Size() - view.Size();
    Vec2 position(0);
    if (room.x > 0)
        position.x = (view.min.x - content.min.x) / room.x;
    if (room.y > 0)
        position.y = (view.min.y - content.min.y) / room.y;
    return glm::clamp(position, Vec2(0), Vec2(1));
}

void ScrollView::SetNormalizedPosition(Vec2 position)
{
    const Engine::Rect view = Rect().LocalRect();
    const Engine::Rect content = ContentBounds();
    const Vec2 room = glm::max(content.Size() - view.Size(), Vec2(0));
    const Vec2 wantedMin = view.min - glm::clamp(position, Vec2(0), Vec2(1)) * room;
    Move(wantedMin - content.min);
    m_velocity = Vec2(0);
}

void ScrollView::OnPointerDown(const PointerData& /*data*/)
{
    m_velocity = Vec2(0);
}

void ScrollView::OnBeginDrag(const PointerData& /*data*/)
{
    m_dragging = true;
    m_velocity = Vec2(0);
}

void ScrollView::OnDrag(const PointerData& data)
{
    const RectTransform& rect = Rect();
    // Subtracting two converted points leaves the drag in the view's own units, whatever its place
    // and scale.
    const Vec2 delta = rect.ScreenToLocal(data.position) - rect.ScreenToLocal(data.position - data.delta);
    const Vec2 moved = Move(delta);
    const float dt = std::max(Time::UnscaledDeltaTime(), 1e-3f);
    // Averaging with the old velocity evens out jumpy frames, and using the real move lets the
    // speed fade while the content is held at an edge.
    m_velocity = Lerp(m_velocity, moved / dt, 0.5f);
}

void ScrollView::OnEndDrag(const PointerData& /*data*/)
{
    m_dragging = false;
    if (!m_inertia)
        m_velocity = Vec2(0);
}

void ScrollView::OnScroll(const PointerData& data)
{
    m_velocity = Vec2(0);
    // A wheel step up shows what lies above: the content moves down.
    const float step = -data.wheel * m_wheelStep;
    // With both axes scrolling, the wheel moves y alone.
    Move(m_vertical ? Vec2(0, step) : Vec2(-step, 0));
}

void ScrollView::OnFrame()
{
    if (m_dragging || m_velocity == Vec2(0))
        return;
    const float dt = Time::UnscaledDeltaTime();
    // The power makes the decay over a second the same at any frame rate: at 0.135, a speed of
    // 1000 falls to 135.
    m_velocity *= std::pow(m_decelerationRate, dt);
    const Vec2 wanted = m_velocity * dt;
    const Vec2 moved = Move(wanted);
    for (int axis = 0; axis < 2; ++axis) {
        // Stopped by an edge, or too slow to see.
        if (std::abs(moved[axis] - wanted[axis]) > 1e-3f || std::abs(m_velocity[axis]) < 1)
            m_velocity[axis] = 0;
    }
}

} // namespace Engine
