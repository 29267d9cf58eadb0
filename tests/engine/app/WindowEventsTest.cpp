/*
 * Feeds made-up SDL events to WindowEvents and checks what reaches the input, the world and the
 * quit and repaint flags. The small builders fill in the event fields that a case needs; Send puts
 * the events in SDL's queue and pumps it once, and Pointers starts an input frame and writes its
 * pointer events out as text. SDL's queue and Input are shared by the whole process, so the
 * fixture clears them around a test.
 */
#include "engine/app/WindowEvents.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// The position is in window points, which the pump scales to pixels. The default for which is an
// ordinary mouse; SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from touches.
SDL_Event Button(uint32_t type, int x, int y, uint8_t button = SDL_BUTTON_LEFT, uint32_t which = 0)
{
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
}

SDL_Event Motion(int x, int y, uint32_t which = 0)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
    return event;
}

// A finger's position is a fraction of the window from 0 to 1, not a point: x = 0.5 on a drawable
// 1080 wide is pixel 540.
SDL_Event Finger(uint32_t type, int64_t finger, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Window(uint8_t what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event Key(SDL_Keycode key, bool repeat = false)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// The whole steps in y lose the fraction that preciseY keeps: 1.5 becomes 1 and -0.5 becomes 0. A
// flipped wheel reports its steps with the sign reversed.
SDL_Event Wheel(float steps, bool flipped = false)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = steps;
    event.wheel.y = static_cast<int>(steps);
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return event;
}

// Records the pause notices in order, so that a repeated or a missing one shows up in the
// comparison.
class PauseWatcher : public Component {
public:
    void OnAppPause(bool paused) override { changes.push_back(paused); }
    std::vector<bool> changes;
};

// The desktop's events, as if from a window on a screen of two pixels a point, whose drawable is 1080 x 1920.
class WindowEventsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Drops events left in the queue, which the first pump would otherwise take for the test's
        // own.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Input::Reset();
        // With single touch off, the cases with two fingers can see both; TearDown turns it on
        // again for the tests that follow.
        Input::SetSingleTouch(false);
    }
    void TearDown() override
    {
        Input::SetSingleTouch(true);
        Input::Reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // The events are taken by value because SDL_PushEvent wants a pointer to a non-const event. It
    // returns 1 when the event is queued, and 0 when a filter drops it, which would make a case
    // pass or fail for the wrong reason.
    void Send(std::vector<SDL_Event> sent)
    {
        for (SDL_Event& event : sent)
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        events.Pump(0, {2, 2}, {1080, 1920});
    }

    // The pointer events of the next frame, written out.
    static std::string Pointers()
    {
        // Starting a frame brings in what was pumped since the last one, so a second call without
        // a Send in between gives an empty text.
        Input::BeginFrame();
        static const char* const KINDS[] = {"down", "move", "up", "cancel"};
        std::string written;
        for (const PointerEvent& event : Input::Events()) {
            // The names in KINDS are picked by the numeric value of the event's kind, so their
            // order has to match that of the enumerators. An entry reads as in "down 20,40 #0":
            // kind, position, pointer number.
            written += fmt::format("{}{} {},{} #{}", written.empty() ? "" : "; ", KINDS[static_cast<int>(event.kind)],
                                   event.position.x, event.position.y, event.pointer);
        }
        return written;
    }

    // Has to be declared before events, which is constructed with a reference to it.
    World world;
    WindowEvents events{world};
};

TEST_F(WindowEventsTest, PointersArriveInDrawablePixels)
{
    const uint32_t down = SDL_MOUSEBUTTONDOWN;
    const uint32_t up = SDL_MOUSEBUTTONUP;
    // Mouse points are doubled, so 10,20 arrives as 20,40, while finger fractions are multiplied
    // by the drawable's size: 0.5,0.25 gives 540,480. Pointer numbers are reused: finger 77 has #0
    // and 99 has #1, and once 77 is lifted, finger 55 gets #0 while 99 keeps #1.
    const struct {
        const char* what;
        std::vector<SDL_Event> sent;
        const char* pointers;
    } cases[] = {
        {"a press, a drag and a release",
         {Button(down, 10, 20), Motion(15, 25), Button(up, 16, 26)},
         "down 20,40 #0; move 30,50 #0; up 32,52 #0"},
        {"moves count only while pressed",
         {Motion(1, 1), Button(down, 2, 2), Button(up, 3, 3), Motion(4, 4)},
         "down 4,4 #0; up 6,6 #0"},
        {"other buttons are not the finger",
         {Button(down, 1, 1, SDL_BUTTON_RIGHT), Button(up, 1, 1, SDL_BUTTON_RIGHT)},
         ""},
        {"the mouse that a touch screen imitates is left out",
         {Button(down, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), Motion(2, 2, SDL_TOUCH_MOUSEID)},
         ""},
        {"fingers, each its own pointer",
         {Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f),
          Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f), Finger(SDL_FINGERUP, 77, 0.5f, 0.5f),
          Finger(SDL_FINGERDOWN, 55, 1, 1), Finger(SDL_FINGERUP, 99, 0, 0), Finger(SDL_FINGERUP, 55, 1, 1)},
         "down 540,480 #0; down 108,192 #1; move 540,960 #0; up 540,960 #0; down 1080,1920 #0; up 0,0 #1; "
         "up 1080,1920 #0"},
        {"a finger that was never down", {Finger(SDL_FINGERMOTION, 5, 0, 0), Finger(SDL_FINGERUP, 5, 0, 0)}, ""},
    };
    // The cases share one WindowEvents, so a case has to release what it pressed, or the next one
    // would start with a pointer held.
    for (const auto& [what, sent, pointers] : cases) {
        Send(sent);
        EXPECT_EQ(Pointers(), pointers) << what;
    }
}

TEST_F(WindowEventsTest, KeysAndWheel)
{
    Send({Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, true), Key(SDLK_AC_BACK), Key(SDLK_SPACE)});
    Send({Wheel(1.5f), Wheel(-0.5f), Wheel(2, true)});
    // One frame takes in both pumps: what they bring adds up until BeginFrame.
    Input::BeginFrame();
    EXPECT_EQ(Input::BackKeyPresses(), 2) << "Esc and the back key, without the key's repeats";
    // The flipped 2 counts as -2, so the sum is 1.5 - 0.5 - 2 = -1.
    EXPECT_FLOAT_EQ(Input::Wheel(), -1);
}

TEST_F(WindowEventsTest, MinimisingOrLosingTheFocusIsTheBackground)
{
    PauseWatcher& watcher = Object::Create("Watcher").AddComponent<PauseWatcher>();
    Send({Button(SDL_MOUSEBUTTONDOWN, 5, 5), Window(SDL_WINDOWEVENT_MINIMIZED)});
    EXPECT_TRUE(events.InBackground());
    EXPECT_TRUE(world.IsPaused());
    EXPECT_EQ(Pointers(), "down 10,10 #0; cancel 10,10 #0") << "what was held is let go";
    // The press was already cancelled, so its late release must not bring a second end.
    Send({Button(SDL_MOUSEBUTTONUP, 5, 5)});
    EXPECT_EQ(Pointers(), "");

    // Being minimised and lacking the focus are separate reasons for the pause, and it lasts until
    // both are gone. Losing the focus while already paused adds no notice, which is why the
    // watcher sees four changes in all.
    Send({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_TRUE(world.IsPaused()) << "restored, but still without the focus";
    Send({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_FALSE(world.IsPaused());
    Send({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(world.IsPaused());
    Send({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_FALSE(events.InBackground());
    EXPECT_EQ(watcher.changes, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(events.QuitRequested());
}

TEST_F(WindowEventsTest, ClosingQuitsAndUncoveringRepaints)
{
    EXPECT_FALSE(events.TakeRepaint());
    Send({Window(SDL_WINDOWEVENT_EXPOSED)});
    // Taking the repaint clears it, so the second call gives false until another event asks again.
    EXPECT_TRUE(events.TakeRepaint());
    EXPECT_FALSE(events.TakeRepaint());
    Send({Window(SDL_WINDOWEVENT_SIZE_CHANGED)});
    EXPECT_TRUE(events.TakeRepaint());
    EXPECT_FALSE(events.QuitRequested());
    Send({Window(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(events.QuitRequested());

    // The first WindowEvents has already been asked to quit, so SDL_QUIT needs a fresh one to show
    // its own effect. Send is not used here because it would pump the fixture's object instead.
    WindowEvents other(world);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    other.Pump(0, {1, 1}, {540, 960});
    EXPECT_TRUE(other.QuitRequested());
}

} // namespace
} // namespace Engine
