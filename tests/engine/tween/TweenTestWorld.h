#pragma once

// A world on the virtual clock for tween tests: frames of a sixtieth of a second, or of any length.

#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace Engine {

class TweenTestWorld {
public:
    TweenTestWorld() { Time::Reset(); }
    ~TweenTestWorld() { Time::Reset(); }

    // Plays so many seconds in frames of `step`; the last frame is shortened to land on the time.
    void Play(float seconds, float step = 1.0f / 60)
    {
        while (seconds > 0.00001f) {
            const float frame = seconds < step ? seconds : step;
            m_world.Frame(frame);
            seconds -= frame;
        }
    }
    World& Get() { return m_world; }

private:
    World m_world;
};

} // namespace Engine
