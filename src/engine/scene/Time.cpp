/*
 * Caps the frame's real time before the time scale applies, and lends DeltaTime to each fixed step
 * without moving the running totals.
 */
#include "engine/scene/Time.h"

#include <algorithm>

namespace Engine {

void Time::BeginFrame(float realSeconds)
{
    s_unscaledDeltaTime = std::clamp(realSeconds, 0.0f, MAXIMUM_DELTA_TIME);
    s_deltaTime = s_unscaledDeltaTime * s_timeScale;
    // Kept aside so that EndFixedStep can bring back the delta BeginFixedStep overwrites.
    s_frameDeltaTime = s_deltaTime;
    s_time += s_deltaTime;
    s_realTime += s_unscaledDeltaTime;
    ++s_frameCount;
}

void Time::BeginFixedStep()
{
    s_inFixedStep = true;
    s_deltaTime = FIXED_DELTA_TIME;
}

void Time::EndFixedStep()
{
    s_inFixedStep = false;
    s_deltaTime = s_frameDeltaTime;
}

void Time::Reset()
{
    s_deltaTime = s_unscaledDeltaTime = s_frameDeltaTime = 0;
    s_time = s_realTime = 0;
    s_timeScale = 1;
    s_frameCount = 0;
    s_inFixedStep = false;
}

} // namespace Engine
