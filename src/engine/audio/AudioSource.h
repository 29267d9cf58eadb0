#pragma once

// One channel of sound, such as the music, or the effects of the interface: a clip with its volume, mute, loop and
// pitch, played and stopped as a whole, and one-shots laid over it that may overlap one another. The source's
// volume, mute and pitch reach its one-shots too.

#include "engine/audio/AudioDevice.h"

#include <array>

namespace Engine {

class AudioClip;

class AudioSource {
public:
    // One-shots that may sound at once; the next one takes the place of the oldest.
    static constexpr int ONE_SHOT_VOICES = 8;

    // The device must outlive the source.
    explicit AudioSource(AudioDevice& device);
    ~AudioSource();

    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // A new clip stops the one that was playing. The clip must outlive its use here.
    const AudioClip* Clip() const { return m_clip; }
    void SetClip(const AudioClip* clip);

    // From 0 to 1.
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    // Speed and pitch together, above 0; 1 is as recorded.
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);

    // Plays the clip from its start.
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // Whether the clip plays; one-shots do not count.
    bool IsPlaying() const;

    // Plays the clip once, at `volume` times the source's volume, beside whatever the source plays.
    void PlayOneShot(const AudioClip& clip, float volume = 1);

private:
    struct OneShot {
        AudioVoice m_voice = AudioVoice::None;
        float m_volume = 1;
        uint64_t m_started = 0; // when it was started, in one-shots played
    };

    AudioDevice& m_device;
    AudioVoice m_voice;
    std::array<OneShot, ONE_SHOT_VOICES> m_oneShots;
    uint64_t m_oneShotsPlayed = 0;
    const AudioClip* m_clip = nullptr;
    float m_volume = 1;
    bool m_mute = false;
    bool m_loop = false;
    float m_pitch = 1;
};

} // namespace Engine
