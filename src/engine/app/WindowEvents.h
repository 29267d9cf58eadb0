#pragma once

// The window's events, turned into the engine's. Closing the window asks to quit; minimising it or losing the focus
// sends the game to the background and back; Esc and the back key are the back key; the mouse's left button and
// fingers are pointers, in the drawable's real pixels; the wheel is the wheel. A pointer that is held when the game
// goes to the background is cancelled.

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <utility>

namespace Engine {

class World;

class WindowEvents {
public:
    explicit WindowEvents(World& world) : m_world(world) {}

    // Takes every waiting event, after waiting up to so many milliseconds for the first one. Window points become
    // pixels by `pixelsPerPoint`; a finger's place, given as a fraction of the window, by the drawable's size.
    void Pump(int waitMilliseconds, Vec2 pixelsPerPoint, Vec2 drawableSize);

    bool QuitRequested() const { return m_quit; }
    bool InBackground() const { return m_minimised || m_unfocused; }
    // Whether the window must be drawn again although the game is not playing: it was uncovered or resized.
    bool TakeRepaint() { return std::exchange(m_repaint, false); }

private:
    struct Dispatch;
    static constexpr int MAX_FINGERS = 10;

    void SetBackground(bool minimised, bool unfocused);
    int FingerPointer(int64_t finger, bool claim);
    void CancelPointers();

    World& m_world;
    bool m_quit = false;
    bool m_minimised = false;
    bool m_unfocused = false;
    bool m_repaint = false;
    bool m_mouseDown = false;
    Vec2 m_mousePosition{0};
    // The finger held as each pointer, by SDL's id; a free pointer holds none.
    std::array<int64_t, MAX_FINGERS> m_fingers{};
    std::array<bool, MAX_FINGERS> m_fingerHeld{};
    std::array<Vec2, MAX_FINGERS> m_fingerPosition{};
};

} // namespace Engine
