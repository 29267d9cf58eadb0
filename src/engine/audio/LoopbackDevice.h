#pragma once

// An OpenAL output that mixes into memory when asked, instead of into a speaker: what the game would be heard to
// play, for checks on machines without a sound card. It mixes stereo floats at the rate it was opened with.

#include "engine/audio/AudioDevice.h"

#include <memory>
#include <span>

namespace Engine {

class LoopbackDevice {
public:
    // None when OpenAL cannot mix into memory.
    static std::unique_ptr<LoopbackDevice> Open(int sampleRate);

    virtual ~LoopbackDevice() = default;

    virtual AudioDevice& Device() = 0;
    // Mixes the next frames into `stereo`, left and right interleaved.
    virtual void Render(std::span<float> stereo) = 0;
};

} // namespace Engine
