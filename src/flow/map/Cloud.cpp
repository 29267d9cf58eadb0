/*
 * Drifts the element along x by speed times frame time, signed by its direction, and wraps it to
 * the opposite end of its range; y is held at the value read on creation.
 */
#include "flow/map/Cloud.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Time.h"

namespace ZorvKel3 {

namespace {

const bool REGISTERED = Engine::RegisterNode<Cloud>("Cloud");

} // namespace

void Cloud::Bind(Engine::Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Field("direction", m_direction);
    binder.Field("speed", m_speed);
    binder.Field("range", m_range);
}

void Cloud::OnCreate()
{
    CanvasElement::OnCreate();
    m_posY = Rect().AnchoredPosition().y;
    const float startX = Rect().AnchoredPosition().x;
    Rect().SetAnchoredPosition({startX, m_posY});
}

void Cloud::OnFrame()
{
    const bool right = m_direction == Direction::Right;
    float x = Rect().AnchoredPosition().x + (right ? m_speed : -m_speed) * Engine::Time::DeltaTime();
    // The end being sailed towards is the one tested, so a cloud that starts beyond the other end
    // drifts in rather than jumping.
    if (right && x > m_range)
        x = -m_range;
    else if (!right && x < -m_range)
        x = m_range;
    Rect().SetAnchoredPosition({x, m_posY});
}

} // namespace ZorvKel3
