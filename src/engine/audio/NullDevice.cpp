/*
 * Keeps a record for each voice and moves its position on by the seconds given to Update, without
 * making a sound. Calls that name an unknown voice do nothing, since they reach the record through
 * Get or Find, which give null for it. Pausing stops the clock but leaves the voices marked as
 * playing.
 */
#include "engine/audio/NullDevice.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioVoice NullDevice::CreateVoice()
{
    // Counts before use, so the first id is 1 and 0 stays free for AudioVoice::None.
    const uint32_t id = ++m_lastVoice;
    m_voices.emplace(id, Voice());
    return static_cast<AudioVoice>(id);
}

void NullDevice::DestroyVoice(AudioVoice voice)
{
    m_voices.erase(static_cast<uint32_t>(voice));
}

void NullDevice::Start(AudioVoice voice, const AudioClip& clip)
{
    if (Voice* state = Get(voice)) {
        state->m_clip = &clip;
        state->m_isPlaying = true;
        state->m_position = 0;
        ++state->m_starts;
    }
}

void NullDevice::Stop(AudioVoice voice)
{
    if (Voice* state = Get(voice)) {
        state->m_isPlaying = false;
        state->m_position = 0;
    }
}

bool NullDevice::IsPlaying(AudioVoice voice) const
{
    const Voice* state = Find(voice);
    return state && state->m_isPlaying;
}

void NullDevice::SetGain(AudioVoice voice, float gain)
{
    if (Voice* state = Get(voice))
        state->m_gain = gain;
}

void NullDevice::SetMuted(AudioVoice voice, bool muted)
{
    if (Voice* state = Get(voice))
        state->m_muted = muted;
}

void NullDevice::SetPitch(AudioVoice voice, float pitch)
{
    if (Voice* state = Get(voice))
        state->m_pitch = pitch;
}

void NullDevice::SetLoop(AudioVoice voice, bool loop)
{
    if (Voice* state = Get(voice))
        state->m_loop = loop;
}

void NullDevice::SetPaused(bool paused)
{
    m_isPaused = paused;
}

void NullDevice::Update(float seconds)
{
    if (m_isPaused)
        return;
    for (auto& [id, state] : m_voices) {
        if (!state.m_isPlaying || !state.m_clip)
            continue;
        const double length = state.m_clip->Seconds();
        // Negative time counts as none. At pitch 2, half a second of real time moves the clip on
        // by one second.
        state.m_position += std::max(0.0f, seconds) * state.m_pitch;
        if (state.m_position < length)
            continue;
        // Keeps the overshoot: a 2 second clip at 4.5 seconds goes on from 0.5. An empty clip is
        // stopped even when it loops, as fmod by 0 gives NaN.
        if (state.m_loop && length > 0)
            state.m_position = std::fmod(state.m_position, length);
        else
            Stop(static_cast<AudioVoice>(id));
    }
}

const NullDevice::Voice* NullDevice::Find(AudioVoice voice) const
{
    const auto found = m_voices.find(static_cast<uint32_t>(voice));
    return found == m_voices.end() ? nullptr : &found->second;
}

std::vector<const NullDevice::Voice*> NullDevice::Playing() const
{
    std::vector<std::pair<uint32_t, const Voice*>> playing;
    for (const auto& [id, state] : m_voices)
        if (state.m_isPlaying)
            playing.emplace_back(id, &state);
    // The map has no order, but ids rise with each voice created. They are unique, so the pointers
    // never decide a comparison.
    std::ranges::sort(playing);
    std::vector<const Voice*> voices;
    for (const auto& [id, state] : playing)
        voices.push_back(state);
    return voices;
}

NullDevice::Voice* NullDevice::Get(AudioVoice voice)
{
    const auto found = m_voices.find(static_cast<uint32_t>(voice));
    return found == m_voices.end() ? nullptr : &found->second;
}

std::unique_ptr<AudioDevice> AudioDevice::MakeDefault()
{
    return std::make_unique<NullDevice>();
}

} // namespace Engine
