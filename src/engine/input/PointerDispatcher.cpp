/*
 * Keeps one record per held pointer and routes each event by what that record says: to the claim,
 * or to the components of the object found beneath. A press is recorded on `Down`, compared
 * against a fresh hit test on each move, and erased when it ends. Handlers run in the middle of
 * this and may destroy objects or change the press list, so objects are held through handles and
 * looked up again before use. The world calls in through the phase work that the constructor
 * registers and the destructor removes.
 */
#include "engine/input/PointerDispatcher.h"

#include "engine/input/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

#include <stdexcept>

namespace Engine {

namespace {

// How a collider ranks against the others under a point; a larger rank lies on top.
struct Rank {
    int camera;
    float nearness;
    int layer;
    int order;

    // Fields decide in order, each only when the ones before are equal, so with equal cameras a
    // nearness of 2 beats 0 whatever the layers. Full equality counts as true, which lets a later
    // collider replace an equal earlier one in `HitTest`.
    bool operator>=(const Rank& other) const
    {
        if (camera != other.camera)
            return camera > other.camera;
        if (nearness != other.nearness)
            return nearness > other.nearness;
        if (layer != other.layer)
            return layer > other.layer;
        return order >= other.order;
    }
};

} // namespace

PointerDispatcher::PointerDispatcher(World& world) : m_world(&world)
{
    if (s_current)
        throw std::logic_error("There is one pointer dispatcher at a time");
    s_current = this;
    m_phaseWork = world.AddPhaseWork(FramePhase::Input, [this] { RunInputPhase(); });
}

PointerDispatcher::~PointerDispatcher()
{
    // The world may be gone already, or another may have taken its place; only the one that holds
    // this phase work is asked to remove it.
    if (World::Exists() && &World::Current() == m_world)
        m_world->RemovePhaseWork(m_phaseWork);
    s_current = nullptr;
}

void PointerDispatcher::RunInputPhase()
{
    Input::BeginFrame();
    for (const PointerEvent& event : Input::Events())
        Dispatch(event);
}

void PointerDispatcher::Dispatch(const PointerEvent& event)
{
    size_t index = 0;
    while (index < m_presses.size() && m_presses[index].pointer != event.pointer)
        ++index;
    const bool held = index < m_presses.size();

    if (event.kind == PointerEvent::Kind::Down) {
        // A press whose release never came ends before the new one starts.
        if (held)
            End(index);
        Begin(event);
        return;
    }
    if (!held) {
        if (m_claim)
            m_claim(event);
        return;
    }
    if (m_presses[index].claimed) {
        if (m_claim)
            m_claim(event);
        if (event.kind != PointerEvent::Kind::Move)
            m_presses.erase(m_presses.begin() + static_cast<ptrdiff_t>(index));
        return;
    }
    if (event.kind == PointerEvent::Kind::Move)
        Follow(m_presses[index], event);
    else
        End(index);
}

void PointerDispatcher::Begin(const PointerEvent& event)
{
    Held press;
    press.pointer = event.pointer;
    press.claimed = m_claim && m_claim(event);
    if (!press.claimed) {
        if (Collider* hit = HitTest(event.position)) {
            press.pressed = &hit->Owner();
            // Starting out as hovered too means that a first move within the same object sends no
            // `OnTouchEnter`.
            press.over = press.pressed;
        }
    }
    // Recorded before the handler runs, so that `OnTouchDown` can already ask for `PressedObject`.
    // A press that hit nothing is recorded as well, and its moves can still enter objects.
    m_presses.push_back(press);
    if (Object* pressed = press.pressed.Get())
        Send(pressed, &Component::OnTouchDown);
}

void PointerDispatcher::Follow(Held& press, const PointerEvent& event)
{
    Collider* hit = HitTest(event.position);
    Object* now = hit ? &hit->Owner() : nullptr;
    Object* before = press.over.Get();
    if (now == before)
        return;
    press.over = now;
    // The handlers may move the pointer's press along, so the press is not touched after them.
    const int pointer = press.pointer;
    if (before)
        Send(before, &Component::OnTouchExit);
    // The exit handler may have ended the press; then nothing is entered.
    if (now && FindPress(pointer))
        Send(now, &Component::OnTouchEnter);
}

void PointerDispatcher::End(size_t pressIndex)
{
    // The handle is copied out and the press erased first, so during `OnTouchUp` the pointer
    // already counts as released. No `OnTouchExit` is sent for the object under it.
    const Handle<Object> pressed = m_presses[pressIndex].pressed;
    m_presses.erase(m_presses.begin() + static_cast<ptrdiff_t>(pressIndex));
    if (Object* object = pressed.Get())
        Send(object, &Component::OnTouchUp);
}

void PointerDispatcher::Send(Object* object, void (Component::*handler)())
{
    // A handler may add components to its object; they hear from the next event on.
    const Handle<Object> target = object;
    const size_t count = object->Components().size();
    for (size_t index = 0; index < count; ++index) {
        // Looked up anew on each turn, because the handler before may have destroyed the object or
        // removed components.
        Object* alive = target.Get();
        if (!alive || index >= alive->Components().size())
            return;
        Component& component = *alive->Components()[index];
        if (component.IsActiveAndEnabled())
            (component.*handler)();
    }
}

Collider* PointerDispatcher::HitTest(Vec2 screen) const
{
    Collider* best = nullptr;
    Rank bestRank{};
    for (const Camera* camera : Camera::All()) {
        if (!camera->IsActiveAndEnabled())
            continue;
        const Vec2 world(camera->ScreenToWorldPoint(screen));
        for (Collider* collider : Collider::All()) {
            if (!collider->IsActiveAndEnabled() || !(collider->LayerMask() & camera->CullingMask()) ||
                !collider->Contains(world))
                continue;
            const Object& owner = collider->Owner();
            const Renderer* renderer = owner.GetComponentInChildren<Renderer>();
            // z is negated so that a smaller z ranks nearer: -2 gives 2 and beats the 0 of an
            // object at z 0.
            const Rank rank{camera->Order(), -owner.Position().z, renderer ? renderer->SortingLayer() : 0,
                            renderer ? renderer->OrderInLayer() : 0};
            if (!best || rank >= bestRank) {
                best = collider;
                bestRank = rank;
            }
        }
    }
    return best;
}

const PointerDispatcher::Held* PointerDispatcher::FindPress(int pointer) const
{
    for (const Held& press : m_presses) {
        if (press.pointer == pointer)
            return &press;
    }
    return nullptr;
}

Object* PointerDispatcher::PressedObject(int pointer) const
{
    const Held* press = FindPress(pointer);
    return press ? press->pressed.Get() : nullptr;
}

Object* PointerDispatcher::HoveredObject(int pointer) const
{
    const Held* press = FindPress(pointer);
    return press ? press->over.Get() : nullptr;
}

bool PointerDispatcher::IsClaimed(int pointer) const
{
    const Held* press = FindPress(pointer);
    return press && press->claimed;
}

} // namespace Engine
