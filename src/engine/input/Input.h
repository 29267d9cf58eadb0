#pragma once

// The raw input of a frame, as the window delivers it: presses, moves and releases of the pointer (the mouse or a
// finger) in screen pixels, the back key, and which of a few keys are held. The input phase of the frame turns them
// into touches on objects and widgets; everything else reads the state here.

#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace Engine {

// The keys whose held state is followed: the editor's development aids read them.
enum class Key { LeftControl };
constexpr int KEY_COUNT = 1;

struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    Vec2 position{0}; // screen pixels, x right, y down
    int pointer = 0;  // 0 for the mouse and the first finger
};

class Input {
public:
    // The window's side: events arrive in order and are handled in the next input phase.
    static void Push(const PointerEvent& event) { s_pending.push_back(event); }
    static void PushBackKey() { ++s_pendingBackKeys; }
    static void PushWheel(float steps) { s_pendingWheel += steps; }
    static void SetKeyHeld(Key key, bool held) { s_heldKeys[static_cast<int>(key)] = held; }

    // The input phase's side: takes the frame's events.
    static void BeginFrame();
    static const std::vector<PointerEvent>& Events() { return s_events; }
    static int BackKeyPresses() { return s_backKeys; }
    static float Wheel() { return s_wheel; }

    // Where the pointer is, and whether it is held.
    static Vec2 PointerPosition() { return s_position; }
    static bool IsPointerDown() { return s_down; }
    // Whether a key is held down now.
    static bool IsKeyHeld(Key key) { return s_heldKeys[static_cast<int>(key)]; }

    // Only one touch at a time is followed: a second finger is ignored while the first is down.
    static bool SingleTouch() { return s_singleTouch; }
    static void SetSingleTouch(bool single) { s_singleTouch = single; }

    static void Reset();

private:
    static inline std::vector<PointerEvent> s_pending;
    static inline std::vector<PointerEvent> s_events;
    static inline int s_pendingBackKeys = 0;
    static inline int s_backKeys = 0;
    static inline float s_pendingWheel = 0;
    static inline float s_wheel = 0;
    static inline Vec2 s_position{0};
    static inline bool s_down = false;
    static inline bool s_singleTouch = true;
    static inline bool s_heldKeys[KEY_COUNT] = {};
};

} // namespace Engine
