/*
 * Moves the input queued since the last call into the frame's state, so readers see the same
 * events until the next BeginFrame.
 */
#include "engine/input/Input.h"

namespace Engine {

void Input::BeginFrame()
{
    s_events.clear();
    for (const PointerEvent& event : s_pending) {
        // A skipped event changes neither the position nor the held state.
        if (s_singleTouch && event.pointer != 0)
            continue;
        s_events.push_back(event);
        s_position = event.position;
        if (event.kind == PointerEvent::Kind::Down)
            s_down = true;
        else if (event.kind == PointerEvent::Kind::Up || event.kind == PointerEvent::Kind::Cancel)
            s_down = false;
    }
    s_pending.clear();
    // Presses are counted, so two between frames arrive as 2.
    s_backKeys = s_pendingBackKeys;
    s_pendingBackKeys = 0;
    s_wheel = s_pendingWheel;
    s_pendingWheel = 0;
}

void Input::Reset()
{
    s_pending.clear();
    s_events.clear();
    s_pendingBackKeys = s_backKeys = 0;
    s_pendingWheel = s_wheel = 0;
    s_position = Vec2(0);
    s_down = false;
    for (bool& held : s_heldKeys)
        held = false;
}

} // namespace Engine
