// Presses anywhere, the back key now and then, for a few minutes of game time, from the boot on: the game neither
// stops nor logs an error, whatever is pressed when.

#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "support/flow/GameRig.h"

#include <gtest/gtest.h>

namespace ZorvKel3 {
namespace {

TEST(Monkey, PressingAnywhereForThreeMinutesBreaksNothing)
{
    Testing::GameRig rig;
    // Its own generator, so that the presses do not change the game's draws.
    Engine::Random presses(11);
    const Engine::Vec2 screen = Engine::Camera::ScreenSize();
    for (int step = 0; step < 1800; ++step) {
        const Engine::Vec2 at{presses.Range(0.0f, screen.x), presses.Range(0.0f, screen.y)};
        if (presses.Range(0, 40) == 0) {
            rig.BackKey();
        } else {
            Engine::Input::Push({Engine::PointerEvent::Kind::Down, at, 0});
            rig.Frame();
            Engine::Input::Push({Engine::PointerEvent::Kind::Up, at, 0});
        }
        rig.Play(0.1f);
    }
    for (const std::string& line : rig.Services().Console().Texts(Engine::ConsoleLevel::Error))
        ADD_FAILURE() << line;
}

} // namespace
} // namespace ZorvKel3
