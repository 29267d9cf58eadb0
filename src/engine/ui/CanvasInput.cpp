/*
 * Turns raw pointer events into press, drag, click and scroll calls on canvas components. Claim
 * finds or starts the record for a pointer and passes it through Begin, Follow and End; handlers
 * are chosen once, at the press, and kept as handles that are checked again before each call. The
 * records are shared static state that a handler may change while it runs, so they are copied, or
 * removed, before handlers are called.
 */
#include "engine/ui/CanvasInput.h"

#include "engine/input/PointerDispatcher.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

// The nearest object wins, the hit object included, and on one object the first enabled component
// of the type. A press on a button's label thus reaches the button.
template <class T>
Component* FindHandler(Object* object)
{
    for (Object* at = object; at; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<T*>(component.get()))
                return component.get();
        }
    }
    return nullptr;
}

// The template's body is only in this file, so a handler type used from another file needs its own
// line here.
template Component* FindHandler<PressHandler>(Object* object);
template Component* FindHandler<ClickHandler>(Object* object);
template Component* FindHandler<DragHandler>(Object* object);
template Component* FindHandler<ScrollHandler>(Object* object);

namespace {

// Asked before each call, because an earlier handler may have disabled or destroyed the component.
template <class T>
T* Live(const Handle<Component>& handle)
{
    Component* component = handle.Get();
    return component && component->IsActiveAndEnabled() ? dynamic_cast<T*>(component) : nullptr;
}

PointerData DataOf(const PointerEvent& event, Vec2 pressPosition, Vec2 lastPosition)
{
    return {event.position, pressPosition, event.position - lastPosition, event.pointer, 0};
}

// Whether the point is over the object or one of its children, as the canvas sees it now.
bool IsOver(const Object* object, Vec2 screen)
{
    if (!object)
        return false;
    // Only the topmost graphic counts, so a popup opened over a button during the press makes the
    // pointer no longer over it.
    const Graphic* hit = Canvas::RaycastAll(screen);
    return hit && (&hit->Owner() == object || hit->Owner().IsChildOf(*object));
}

} // namespace

// Presses begun on the former dispatcher are dropped, as their ends would not arrive through the
// new one.
void CanvasInput::Install()
{
    PointerDispatcher* dispatcher = PointerDispatcher::Current();
    if (!dispatcher || dispatcher == s_installedOn)
        return;
    dispatcher->SetClaim([](const PointerEvent& event) { return Claim(event); });
    s_installedOn = dispatcher;
    s_presses.clear();
}

bool CanvasInput::IsPressed(int pointer)
{
    return Find(pointer) != nullptr;
}

void CanvasInput::Reset()
{
    s_presses.clear();
    s_installedOn = nullptr;
}

// Points into the vector, so it holds only until a press is added or removed.
CanvasInput::Press* CanvasInput::Find(int pointer)
{
    const auto found = std::ranges::find(s_presses, pointer, &Press::pointer);
    return found == s_presses.end() ? nullptr : &*found;
}

// A press belongs to the canvas only if it went down on one. Moves and releases of other pointers
// return false even over a graphic, so a drag begun in the world stays with the world.
bool CanvasInput::Claim(const PointerEvent& event)
{
    Press* press = Find(event.pointer);
    switch (event.kind) {
    case PointerEvent::Kind::Down:
        if (press)
            return true;
        if (!Canvas::RaycastAll(event.position))
            return false;
        Begin(event);
        return true;
    case PointerEvent::Kind::Move:
        if (!press)
            return false;
        Follow(*press, event);
        return true;
    case PointerEvent::Kind::Up:
    case PointerEvent::Kind::Cancel: {
        if (!press)
            return false;
        // Removed before the handlers run: IsPressed is then already false for them, and the copy
        // outlives any change to the list.
        const Press ended = *press;
        std::erase_if(s_presses, [&](const Press& held) { return held.pointer == event.pointer; });
        End(ended, event);
        return true;
    }
    }
    return false;
}

// Needs a graphic under the point, which Claim has just checked. The press is stored before
// OnPointerDown runs, so a handler that resets the input finds it there to clear.
void CanvasInput::Begin(const PointerEvent& event)
{
    Graphic* hit = Canvas::RaycastAll(event.position);
    Object* object = &hit->Owner();
    Press press;
    press.pointer = event.pointer;
    press.pressPosition = event.position;
    press.lastPosition = event.position;
    press.hit = Handle<Object>(object);
    press.press = Handle<Component>(FindHandler<PressHandler>(object));
    press.click = Handle<Component>(FindHandler<ClickHandler>(object));
    press.drag = Handle<Component>(FindHandler<DragHandler>(object));
    s_presses.push_back(press);
    if (auto* handler = Live<PressHandler>(press.press))
        handler->OnPointerDown(DataOf(event, event.position, event.position));
}

void CanvasInput::Follow(Press& held, const PointerEvent& event)
{
    // A handler may end presses; work on a copy and write it back only if the press is still there.
    Press press = held;
    const PointerData data = DataOf(event, press.pressPosition, press.lastPosition);
    press.lastPosition = event.position;
    // Only a press with a live drag handler can become a drag, and only beyond the threshold. The
    // pressed widget then gets an exit, so a button in a scrolling list springs back, and End
    // gives no click. The event that begins the drag also sends the first OnDrag.
    if (!press.dragging && Live<DragHandler>(press.drag) &&
        glm::length(event.position - press.pressPosition) > s_dragThreshold) {
        press.dragging = true;
        if (press.inside) {
            press.inside = false;
            if (auto* handler = Live<PressHandler>(press.press))
                handler->OnPointerExit(data);
        }
        if (auto* handler = Live<DragHandler>(press.drag))
            handler->OnBeginDrag(data);
    }
    if (press.dragging) {
        if (auto* handler = Live<DragHandler>(press.drag))
            handler->OnDrag(data);
    } else if (Component* pressed = press.press.Get()) {
        const bool inside = IsOver(&pressed->Owner(), event.position);
        // Enter and exit are sent only when the state changes, not on every move.
        if (inside != press.inside) {
            press.inside = inside;
            if (auto* handler = Live<PressHandler>(press.press))
                inside ? handler->OnPointerEnter(data) : handler->OnPointerExit(data);
        }
    }
    if (Press* still = Find(press.pointer))
        *still = press;
}

// The release comes first, on a cancel too, so a held widget is let go. A click needs an Up
// without a drag, with the pointer still over the click handler's object.
void CanvasInput::End(Press press, const PointerEvent& event)
{
    const PointerData data = DataOf(event, press.pressPosition, press.lastPosition);
    if (auto* handler = Live<PressHandler>(press.press))
        handler->OnPointerUp(data);
    if (press.dragging) {
        if (auto* handler = Live<DragHandler>(press.drag))
            handler->OnEndDrag(data);
        return;
    }
    if (event.kind != PointerEvent::Kind::Up)
        return;
    Component* click = press.click.Get();
    if (click && IsOver(&click->Owner(), event.position)) {
        if (auto* handler = Live<ClickHandler>(press.click))
            handler->OnPointerClick(data);
    }
}

void CanvasInput::ProcessWheel()
{
    // Enabled canvases call this each frame; the frame number lets only the first call through, so
    // the wheel isn't applied twice.
    if (s_wheelFrame == Time::FrameCount())
        return;
    s_wheelFrame = Time::FrameCount();
    const float wheel = Input::Wheel();
    if (wheel == 0)
        return;
    const Vec2 position = Input::PointerPosition();
    Graphic* hit = Canvas::RaycastAll(position);
    if (!hit)
        return;
    if (auto* handler = dynamic_cast<ScrollHandler*>(FindHandler<ScrollHandler>(&hit->Owner()))) {
        PointerData data;
        data.position = position;
        data.pressPosition = position;
        data.wheel = wheel;
        handler->OnScroll(data);
    }
}

} // namespace Engine
