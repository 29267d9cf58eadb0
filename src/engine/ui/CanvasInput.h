#pragma once

// Presses on the canvas. The canvas takes a press through the pointer's claim when it falls on a raycast target,
// and follows it until it is released: the components of the object under it and of its parents hear of it through
// the handler interfaces below, the nearest one of each kind. A press that moves farther than the drag threshold
// becomes a drag of the nearest drag handler, and is then no longer a click. The mouse wheel scrolls the nearest
// scroll handler under the pointer.
//
// A handler may destroy its object, close its popup or remove itself from anything during its call: the press only
// keeps handles, and asks again after each call.

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace Engine {

class Component;
class Object;

struct PointerData {
    Vec2 position{0};      // screen pixels
    Vec2 pressPosition{0}; // where the press began
    Vec2 delta{0};         // since the last event of the press
    int pointer = 0;
    float wheel = 0; // steps, up positive
};

class PressHandler {
public:
    virtual ~PressHandler() = default;
    virtual void OnPointerDown(const PointerData& /*data*/) {}
    virtual void OnPointerUp(const PointerData& /*data*/) {}
    // The held press moves off the object and back onto it.
    virtual void OnPointerExit(const PointerData& /*data*/) {}
    virtual void OnPointerEnter(const PointerData& /*data*/) {}
};

class ClickHandler {
public:
    virtual ~ClickHandler() = default;
    // Released over the object it was pressed on, without having become a drag.
    virtual void OnPointerClick(const PointerData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerData& /*data*/) {}
    virtual void OnDrag(const PointerData& data) = 0;
    virtual void OnEndDrag(const PointerData& /*data*/) {}
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerData& data) = 0;
};

class CanvasInput {
public:
    // Hangs the canvas on the current pointer dispatcher's claim; canvases call it when they go live.
    static void Install();
    // Handles one event; true when the canvas takes it.
    static bool Claim(const PointerEvent& event);
    // Sends the frame's wheel steps to the scroll handler under the pointer; once a frame.
    static void ProcessWheel();

    // Screen pixels that a press moves before it becomes a drag.
    static float DragThreshold() { return s_dragThreshold; }
    static void SetDragThreshold(float pixels) { s_dragThreshold = pixels; }

    // Dots per inch of the screen, as the window reports it.
    static float ScreenDpi() { return s_screenDpi; }
    static void SetScreenDpi(float dpi) { s_screenDpi = dpi; }

    static bool IsPressed(int pointer = 0);
    // Forgets every press, as when the window loses the pointer.
    static void Reset();

private:
    struct Press {
        int pointer = 0;
        Vec2 pressPosition{0};
        Vec2 lastPosition{0};
        Handle<Object> hit;
        Handle<Component> press;
        Handle<Component> click;
        Handle<Component> drag;
        bool dragging = false;
        bool inside = true;
    };

    static Press* Find(int pointer);
    static void Begin(const PointerEvent& event);
    static void Follow(Press& press, const PointerEvent& event);
    static void End(Press press, const PointerEvent& event);

    static inline std::vector<Press> s_presses;
    static inline float s_dragThreshold = 10;
    static inline float s_screenDpi = 160;
    static inline const void* s_installedOn = nullptr;
    static inline uint64_t s_wheelFrame = 0;
};

// The nearest component of the object or its parents that is a T, and live; none without one.
template <class T>
Component* FindHandler(Object* object);

} // namespace Engine
