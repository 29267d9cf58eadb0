#pragma once

// The game's time, advanced once a frame by the world: scaled time, which the time scale slows or stops, and real
// time, which it does not. A frame's time is capped, so a stall does not teleport what moves.

#include <cstdint>

namespace Engine {

class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    static constexpr float MAXIMUM_DELTA_TIME = 0.1f;

    static float DeltaTime() { return s_deltaTime; }
    static float UnscaledDeltaTime() { return s_unscaledDeltaTime; }
    // Seconds since the game started, scaled and unscaled.
    static double Now() { return s_time; }
    static double RealNow() { return s_realTime; }
    static float TimeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    static uint64_t FrameCount() { return s_frameCount; }
    // True while the world runs its fixed steps, when DeltaTime is the fixed step.
    static bool InFixedStep() { return s_inFixedStep; }

    // The world's side: one frame of so many real seconds begins.
    static void BeginFrame(float realSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();

private:
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline float s_frameDeltaTime = 0;
    static inline double s_time = 0;
    static inline double s_realTime = 0;
    static inline float s_timeScale = 1;
    static inline uint64_t s_frameCount = 0;
    static inline bool s_inFixedStep = false;
};

} // namespace Engine
