/*
 * Turns the SDL events waiting in the queue into engine input, pauses and flags. Pump hands every
 * event it takes to Handle, which passes window events on to Window; presses, moves and the wheel
 * go to Input, while closing and uncovering only set flags that are read later through the class.
 * Minimised and unfocused are kept apart and meet in SetBackground, which cancels held pointers
 * and pauses or resumes the world.
 */
#include "engine/app/WindowEvents.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"

#include <SDL.h>

namespace Engine {

// Being nested, it reaches the private state of WindowEvents while the header names no SDL type.
struct WindowEvents::Dispatch {
    static void Handle(WindowEvents& events, const SDL_Event& event, Vec2 pixelsPerPoint, Vec2 drawableSize);
    static void Window(WindowEvents& events, const SDL_WindowEvent& window);
};

void WindowEvents::Pump(int waitMilliseconds, Vec2 pixelsPerPoint, Vec2 drawableSize)
{
    SDL_Event event;
    // The wait takes the first event out of the queue, so that event must be handled here before
    // the loop below drains the rest. A timeout leaves nothing to drain.
    if (waitMilliseconds > 0) {
        if (!SDL_WaitEventTimeout(&event, waitMilliseconds))
            return;
        Dispatch::Handle(*this, event, pixelsPerPoint, drawableSize);
    }
    while (SDL_PollEvent(&event))
        Dispatch::Handle(*this, event, pixelsPerPoint, drawableSize);
}

void WindowEvents::Dispatch::Handle(WindowEvents& events, const SDL_Event& event, Vec2 pixelsPerPoint,
                                    Vec2 drawableSize)
{
    using Kind = PointerEvent::Kind;
    switch (event.type) {
    case SDL_QUIT:
        events.m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        Window(events, event.window);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        // Only one of the two flags changes; the other is passed back as it stands, so that it can
        // still hold the game in the background.
        events.SetBackground(true, events.m_unfocused);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        events.SetBackground(false, events.m_unfocused);
        break;
    case SDL_KEYDOWN:
        if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
            Input::PushBackKey();
        if (event.key.keysym.sym == SDLK_LCTRL)
            Input::SetKeyHeld(Key::LeftControl, true);
        break;
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_LCTRL)
            Input::SetKeyHeld(Key::LeftControl, false);
        break;

    // A touch screen also sends mouse events of its own; the fingers are taken as fingers, and those are dropped.
    case SDL_MOUSEBUTTONDOWN:
        // m_mouseDown pairs presses with releases: a cancel clears it, so the release that follows
        // later is dropped instead of ending the same press twice.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !events.m_mouseDown) {
            events.m_mouseDown = true;
            events.m_mousePosition = Vec2(event.button.x, event.button.y) * pixelsPerPoint;
            Input::Push({Kind::Down, events.m_mousePosition, 0});
        }
        break;
    case SDL_MOUSEMOTION:
        // Like a finger, the mouse only counts while it presses.
        if (event.motion.which != SDL_TOUCH_MOUSEID && events.m_mouseDown) {
            events.m_mousePosition = Vec2(event.motion.x, event.motion.y) * pixelsPerPoint;
            Input::Push({Kind::Move, events.m_mousePosition, 0});
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && events.m_mouseDown) {
            events.m_mouseDown = false;
            events.m_mousePosition = Vec2(event.button.x, event.button.y) * pixelsPerPoint;
            Input::Push({Kind::Up, events.m_mousePosition, 0});
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            const float steps = event.wheel.preciseY;
            // A flipped wheel reports the opposite sign, which is turned back here.
            Input::PushWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
        }
        break;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int pointer = events.FingerPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        // A move or release has no pointer if its finger was cancelled or never got one; a press
        // has none if all ten are taken.
        if (pointer < 0)
            break;
        const Vec2 position = Vec2(event.tfinger.x, event.tfinger.y) * drawableSize;
        // Kept because a cancel comes without a finger event and must still give a place.
        events.m_fingerPosition[pointer] = position;
        const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Down
                          : event.type == SDL_FINGERUP ? Kind::Up
                                                       : Kind::Move;
        Input::Push({kind, position, pointer});
        if (kind == Kind::Up)
            events.m_fingerHeld[pointer] = false;
        break;
    }
    default:
        break;
    }
}

void WindowEvents::Dispatch::Window(WindowEvents& events, const SDL_WindowEvent& window)
{
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        events.m_quit = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        events.SetBackground(true, events.m_unfocused);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        events.SetBackground(false, events.m_unfocused);
        events.m_repaint = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        events.SetBackground(events.m_minimised, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        events.SetBackground(events.m_minimised, false);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        events.m_repaint = true;
        break;
    default:
        break;
    }
}

void WindowEvents::SetBackground(bool minimised, bool unfocused)
{
    const bool before = InBackground();
    m_minimised = minimised;
    m_unfocused = unfocused;
    const bool after = InBackground();
    // Only a change of the combined state acts. Losing the focus pauses the world, minimising
    // after that returns here, and so does restoring while still unfocused; the world resumes once
    // the focus is back too.
    if (before == after)
        return;
    if (after)
        CancelPointers();
    m_world.SetPaused(after);
}

int WindowEvents::FingerPointer(int64_t finger, bool claim)
{
    // Held fingers are searched before a free pointer is claimed, so a repeated press keeps its
    // number. With fingers on 0 and 1, lifting the first and pressing another gives the newcomer
    // 0, while the second stays 1.
    for (int pointer = 0; pointer < MAX_FINGERS; ++pointer) {
        if (m_fingerHeld[pointer] && m_fingers[pointer] == finger)
            return pointer;
    }
    if (!claim)
        return -1;
    for (int pointer = 0; pointer < MAX_FINGERS; ++pointer) {
        if (!m_fingerHeld[pointer]) {
            m_fingerHeld[pointer] = true;
            m_fingers[pointer] = finger;
            return pointer;
        }
    }
    return -1;
}

// Clearing the held flags makes the rest of each cancelled press unknown, so its moves and release
// are ignored until a new press.
void WindowEvents::CancelPointers()
{
    if (m_mouseDown) {
        m_mouseDown = false;
        Input::Push({PointerEvent::Kind::Cancel, m_mousePosition, 0});
    }
    for (int pointer = 0; pointer < MAX_FINGERS; ++pointer) {
        if (m_fingerHeld[pointer]) {
            m_fingerHeld[pointer] = false;
            Input::Push({PointerEvent::Kind::Cancel, m_fingerPosition[pointer], pointer});
        }
    }
}

} // namespace Engine
