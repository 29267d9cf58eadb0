/*
 * Drives one main voice and a fixed set of one-shot voices on a borrowed device, from construction
 * to destruction. The setters keep a value and push it to the device at once, so a voice already
 * has its settings when it is started. Volume, mute and pitch go to all voices; the loop goes to
 * the main voice alone, so one-shots end by themselves.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace Engine {

AudioSource::AudioSource(AudioDevice& device) : m_device(device), m_voice(device.CreateVoice())
{
    for (OneShot& oneShot : m_oneShots)
        oneShot.m_voice = device.CreateVoice();
}

AudioSource::~AudioSource()
{
    m_device.DestroyVoice(m_voice);
    for (const OneShot& oneShot : m_oneShots)
        m_device.DestroyVoice(oneShot.m_voice);
}

void AudioSource::SetClip(const AudioClip* clip)
{
    if (clip == m_clip)
        return;
    m_device.Stop(m_voice);
    m_clip = clip;
}

void AudioSource::SetVolume(float volume)
{
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    m_device.SetGain(m_voice, m_volume);
    // The volumes multiply: a source at 0.5 with a one-shot at 0.5 gives a gain of 0.25.
    for (const OneShot& oneShot : m_oneShots)
        m_device.SetGain(oneShot.m_voice, m_volume * oneShot.m_volume);
}

void AudioSource::SetMute(bool mute)
{
    m_mute = mute;
    m_device.SetMuted(m_voice, mute);
    for (const OneShot& oneShot : m_oneShots)
        m_device.SetMuted(oneShot.m_voice, mute);
}

void AudioSource::SetLoop(bool loop)
{
    m_loop = loop;
    m_device.SetLoop(m_voice, loop);
}

void AudioSource::SetPitch(float pitch)
{
    // Written as a negation so that NaN is refused along with 0 and below.
    if (!(pitch > 0))
        return;
    m_pitch = pitch;
    m_device.SetPitch(m_voice, pitch);
    for (const OneShot& oneShot : m_oneShots)
        m_device.SetPitch(oneShot.m_voice, pitch);
}

void AudioSource::Play()
{
    if (m_clip)
        m_device.Start(m_voice, *m_clip);
}

void AudioSource::Stop()
{
    m_device.Stop(m_voice);
    for (const OneShot& oneShot : m_oneShots)
        m_device.Stop(oneShot.m_voice);
}

bool AudioSource::IsPlaying() const
{
    return m_device.IsPlaying(m_voice);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volume)
{
    const auto isFree = [&](const OneShot& oneShot) { return !m_device.IsPlaying(oneShot.m_voice); };
    auto chosen = std::ranges::find_if(m_oneShots, isFree);
    // With all voices busy, the smallest start number marks the oldest one-shot, and Start
    // replaces it.
    if (chosen == m_oneShots.end())
        chosen = std::ranges::min_element(m_oneShots, {}, &OneShot::m_started);

    chosen->m_volume = std::clamp(volume, 0.0f, 1.0f);
    chosen->m_started = ++m_oneShotsPlayed;
    m_device.SetGain(chosen->m_voice, m_volume * chosen->m_volume);
    m_device.Start(chosen->m_voice, clip);
}

} // namespace Engine
