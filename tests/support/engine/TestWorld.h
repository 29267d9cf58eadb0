#pragma once

// A world for tests: made fresh for each test, with time from zero, and played a frame at a time on the virtual
// clock (1/60 s a frame unless a test says otherwise).

#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace Engine::Testing {

class TestWorld {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    TestWorld() { Time::Reset(); }
    ~TestWorld() { Time::Reset(); }

    World& operator*() { return m_world; }
    World* operator->() { return &m_world; }

    void Frame(float seconds = FRAME) { m_world.Frame(seconds); }
    void Frames(int count, float seconds = FRAME)
    {
        for (int index = 0; index < count; ++index)
            m_world.Frame(seconds);
    }
    // Plays frames until so many seconds of game time have passed.
    void Play(float seconds, float frame = FRAME)
    {
        const double end = Time::Now() + seconds - 1e-6;
        while (Time::Now() < end)
            m_world.Frame(frame);
    }

private:
    World m_world;
};

} // namespace Engine::Testing
