#pragma once

// Turns the frame's raw pointer events into touches on world objects. In the input phase it takes the events, finds
// the topmost collider under each one through the camera that sees it, and calls the touch handlers of every
// component of that object: `OnTouchDown` for a press, `OnTouchEnter` and `OnTouchExit` as the held press moves onto
// and off objects, and `OnTouchUp` on the object where the press started when it ends, wherever the finger is then.
//
// The canvas lies above the world and sees each event first, through the claim: when it takes a press, the press
// is its own until released, so a press on a popup never reaches the board beneath.

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <vector>

namespace Engine {

class Collider;
class Component;
class Object;
class World;

class PointerDispatcher {
public:
    // Hangs the dispatcher on the world's input phase, where it starts each frame's input; one at a time.
    explicit PointerDispatcher(World& world);
    ~PointerDispatcher();
    PointerDispatcher(const PointerDispatcher&) = delete;
    PointerDispatcher& operator=(const PointerDispatcher&) = delete;

    static PointerDispatcher* Current() { return s_current; }

    // Asked first about every event. Returning true for a press (`Down`) takes it: that press's moves and its
    // release then go to the claim alone, whatever it answers, and no object hears of them. Events of a press that
    // the world has are not shown to it; events outside any press (a mouse moving unheld) are, for hovering.
    using Claim = std::function<bool(const PointerEvent& event)>;
    void SetClaim(Claim claim) { m_claim = std::move(claim); }

    // The input phase: begins the frame's input and dispatches its events in order.
    void RunInputPhase();
    void Dispatch(const PointerEvent& event);

    // The topmost live collider under a screen point: of the highest camera that finds one, the nearest, then the
    // one whose object draws highest (sorting layer, then order in the layer), then the one made last.
    Collider* HitTest(Vec2 screen) const;

    // The object that the held press of the pointer started on, and the one it is over now; none without one.
    Object* PressedObject(int pointer = 0) const;
    Object* HoveredObject(int pointer = 0) const;
    bool IsClaimed(int pointer = 0) const;

private:
    struct Held {
        int pointer = 0;
        bool claimed = false;
        Handle<Object> pressed;
        Handle<Object> over;
    };

    const Held* FindPress(int pointer) const;
    void Begin(const PointerEvent& event);
    void Follow(Held& press, const PointerEvent& event);
    void End(size_t pressIndex);
    static void Send(Object* object, void (Component::*handler)());

    static inline PointerDispatcher* s_current = nullptr;

    World* m_world;
    int m_phaseWork = 0;
    Claim m_claim;
    std::vector<Held> m_presses;
};

} // namespace Engine
