#pragma once

// The silent twin of the sound output. It keeps what it was told, so a test can see what plays and how, and it
// follows the clock it is given, so a sound that does not loop ends when it would have been heard to end.

#include "engine/audio/AudioDevice.h"

#include <unordered_map>
#include <vector>

namespace Engine {

class NullDevice final : public AudioDevice {
public:
    struct Voice {
        const AudioClip* m_clip = nullptr; // the clip last started
        float m_gain = 1;
        float m_pitch = 1;
        bool m_loop = false;
        bool m_muted = false;
        bool m_isPlaying = false;
        double m_position = 0; // seconds into the clip
        int m_starts = 0;      // how often it was started
    };

    std::string_view Name() const override { return "none"; }

    AudioVoice CreateVoice() override;
    void DestroyVoice(AudioVoice voice) override;
    void Start(AudioVoice voice, const AudioClip& clip) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetGain(AudioVoice voice, float gain) override;
    void SetMuted(AudioVoice voice, bool muted) override;
    void SetPitch(AudioVoice voice, float pitch) override;
    void SetLoop(AudioVoice voice, bool loop) override;
    void SetPaused(bool paused) override;
    void Update(float seconds) override;

    // None for a voice that does not exist.
    const Voice* Find(AudioVoice voice) const;
    // The voices playing now, in the order they were created.
    std::vector<const Voice*> Playing() const;
    size_t VoiceCount() const { return m_voices.size(); }
    bool IsPaused() const { return m_isPaused; }

private:
    Voice* Get(AudioVoice voice);

    std::unordered_map<uint32_t, Voice> m_voices;
    uint32_t m_lastVoice = 0;
    bool m_isPaused = false;
};

} // namespace Engine
