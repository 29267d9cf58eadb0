#pragma once

// The sound output as the engine sees it: voices that each play one clip at a time, with a gain, a pitch and a loop.
// `OpenAudioDevice` gives the machine's output, or a silent NullDevice when it has none; the game cannot tell them
// apart, so it plays the same with and without a sound card. Everything runs on the main thread.

#include "engine/platform/Current.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AudioClip;

enum class AudioVoice : uint32_t {
    None = 0,
};

// The device the game plays on is `AudioDevice::Current()`: a silent one until the program opens the real one.
class AudioDevice : public CurrentBackend<AudioDevice> {
public:
    virtual ~AudioDevice() = default;
    static std::unique_ptr<AudioDevice> MakeDefault();

    // What plays the sound, for the log: the output device's name, or "none".
    virtual std::string_view Name() const = 0;

    virtual AudioVoice CreateVoice() = 0;
    virtual void DestroyVoice(AudioVoice voice) = 0;

    // Plays the clip from its start with the voice's settings, in place of what the voice played. The clip must
    // outlive the play.
    virtual void Start(AudioVoice voice, const AudioClip& clip) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    // Playing from Start until the clip ends, unless it loops, or until Stop.
    virtual bool IsPlaying(AudioVoice voice) const = 0;

    // A muted voice goes on playing, unheard.
    virtual void SetGain(AudioVoice voice, float gain) = 0;
    virtual void SetMuted(AudioVoice voice, bool muted) = 0;
    // Speed and pitch together: 2 plays an octave higher in half the time.
    virtual void SetPitch(AudioVoice voice, float pitch) = 0;
    virtual void SetLoop(AudioVoice voice, bool loop) = 0;

    // In the background nothing is heard and no sound moves on, until the game comes back.
    virtual void SetPaused(bool paused) = 0;

    // Once a frame, with the real seconds since the last call: refills streamed music, and notices the sounds
    // that ended and a device that was lost.
    virtual void Update(float seconds) = 0;
};

// The named output device, or the default one when `deviceName` is empty. Without it the game plays silently on a
// NullDevice, and one line on the console says so.
std::unique_ptr<AudioDevice> OpenAudioDevice(const std::string& deviceName = {});

} // namespace Engine
