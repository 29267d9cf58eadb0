/*
 * Plays one-shot effects at once and runs music changes as routines that move source volumes a
 * little each frame. Effect calls by name or record meet in PlayRecord, which applies the mute
 * flag and the repeat guard. Music calls lead to ChangeMusic, which alone sets m_bgmCurrent, while
 * the bridge routines trade volume between the music and bridge sources. The sources must exist
 * before settings are applied or anything is played.
 */
#include "framework/sound/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/platform/Random.h"
#include "engine/scene/Time.h"
#include "framework/core/Options.h"

#include <algorithm>

namespace ZorvFrame::Sound {

using Engine::AudioClip;
using Engine::Time;

namespace {

// Clamped because the last frame usually overshoots: 0.52 seconds into a 0.5 second fade gives 1,
// not 1.04. The fade loops only run for a positive fade time, so there is no division by zero.
float Progress(double elapsed, float fadeTime)
{
    return std::clamp(static_cast<float>(elapsed / fadeTime), 0.0f, 1.0f);
}

} // namespace

void SoundManager::OnCreate()
{
    // Made before the base class step, because ApplySettings uses the music source without a
    // check.
    Engine::AudioDevice& device = Engine::AudioDevice::Current();
    m_bgmAudioSource = std::make_unique<Engine::AudioSource>(device);
    m_bridgeAudioSource = std::make_unique<Engine::AudioSource>(device);
    m_uiAudioSource = std::make_unique<Engine::AudioSource>(device);
    SystemBehaviour::OnCreate();
}

void SoundManager::OnAppPause(bool paused)
{
    Engine::AudioDevice::Current().SetPaused(paused);
}

void SoundManager::ApplySettings()
{
    m_isSoundMuted = !Options::SoundOn();
    m_isMusicMuted = !Options::MusicOn();
    // Music is muted at its source and so keeps running unheard, while effects are refused when a
    // play is asked for.
    m_bgmAudioSource->SetMute(m_isMusicMuted);
}

void SoundManager::RegisterNamedSfxs(std::span<NamedSfx> namedSfxList)
{
    // Keys are lower case, so "Click" and "click" are one entry and the later record wins. The
    // table points into the caller's list, which must not move while registered.
    m_namedSfxDict.clear();
    for (NamedSfx& sfx : namedSfxList)
        m_namedSfxDict.insert_or_assign(Engine::ToLower(sfx.m_name), &sfx);
}

void SoundManager::Play(std::string_view sfxName)
{
    if (IsValidInstance())
        Instance()->PlayNamed(sfxName);
}

void SoundManager::Play(Sfx& sfx)
{
    if (IsValidInstance())
        Instance()->PlayRecord(sfx);
}

void SoundManager::Play(const AudioClip* clip, float volume)
{
    if (!IsValidInstance())
        return;
    SoundManager& manager = *Instance();
    // A bare clip has no repeat guard, so two calls in one frame both sound.
    if (clip && !manager.m_isSoundMuted)
        manager.m_uiAudioSource->PlayOneShot(*clip, volume);
}

void SoundManager::PlayNamed(std::string_view sfxName)
{
    if (sfxName.empty() || m_isSoundMuted)
        return;
    // An unknown name is ignored without a message.
    const auto found = m_namedSfxDict.find(Engine::ToLower(sfxName));
    if (found != m_namedSfxDict.end())
        PlayRecord(*found->second);
}

void SoundManager::PlayRecord(Sfx& sfx)
{
    if (!sfx.m_audipClip || m_isSoundMuted)
        return;
    const float now = static_cast<float>(Time::Now());
    // With a gap of 0.1 and a last play at 10.00, a call at 10.05 is dropped and one at 10.12
    // plays. Dropped calls leave the stored time alone, so a steady stream of calls still sounds
    // once per gap.
    if (now - sfx.m_latestPlayTime < sfx.m_overrapTime)
        return;
    m_uiAudioSource->PlayOneShot(*sfx.m_audipClip, sfx.m_volume);
    sfx.m_latestPlayTime = now;
}

void SoundManager::PlayMusic(const AudioClip* audioClip, float fadeTime, bool isLoop)
{
    // Asking for the track already playing lets it run on instead of restarting it. Clips are
    // matched by name, not by address.
    if (audioClip && m_bgmCurrent && audioClip->Name() == m_bgmCurrent->Name())
        return;
    StartRoutine(ChangeMusic(audioClip, fadeTime, isLoop));
}

void SoundManager::PlayMusic(std::span<const AudioClip* const> audioClips, float fadeTime)
{
    // An empty list leaves the current music as it is.
    if (audioClips.empty())
        return;
    const int pick = Engine::Random::Game().Range(0, static_cast<int>(audioClips.size()));
    PlayMusic(audioClips[pick], fadeTime, true);
}

void SoundManager::StopMusic(float fadeTime)
{
    StartRoutine(ChangeMusic(nullptr, fadeTime, false));
}

void SoundManager::SetMusicPitch(float pitch)
{
    m_bgmAudioSource->SetPitch(pitch);
}

void SoundManager::MuteMusic(bool mute)
{
    // The player's option outranks this call: while it mutes music, passing false does not bring
    // the music back.
    if (!m_isMusicMuted)
        m_bgmAudioSource->SetMute(mute);
}

void SoundManager::PlayBridge(const AudioClip* audioClip, float fadeTime, bool isLoop)
{
    if (m_isMusicMuted)
        return;
    Engine::AudioSource& bridge = *m_bridgeAudioSource;
    bridge.SetClip(audioClip);
    bridge.SetLoop(isLoop);
    bridge.SetPitch(1);
    // Silent before it starts, so that no volume left from an earlier bridge is heard before the
    // fade.
    bridge.SetVolume(0);
    bridge.Play();
    StartRoutine(BridgeIn(fadeTime));
}

void SoundManager::StopBridge(float fadeTime)
{
    StartRoutine(BridgeOut(fadeTime));
}

// The old music fades out and stops, then the new one starts and fades in, so a change takes up to twice the fade.
Engine::Routine SoundManager::ChangeMusic(const AudioClip* clip, float fadeTime, bool isLoop)
{
    Engine::AudioSource& music = *m_bgmAudioSource;
    if (m_bgmCurrent) {
        if (fadeTime > 0) {
            // Fades from the volume actually in use: from 0.8 over 2 seconds, it stands at 0.6
            // after half a second.
            const float start = music.Volume();
            for (double elapsed = 0; elapsed < fadeTime;) {
                co_await Engine::NextFrame();
                elapsed += Time::DeltaTime();
                music.SetVolume(start * (1 - Progress(elapsed, fadeTime)));
            }
        }
        music.SetVolume(0);
        music.Stop();
        music.SetClip(nullptr);
    }

    m_bgmCurrent = clip;
    music.SetClip(clip);
    // A stop is a change to no clip and ends here, after the fade-out.
    if (!clip)
        co_return;
    // Mute and pitch are set afresh, so a MuteMusic or SetMusicPitch meant for the last track does
    // not carry over.
    music.SetMute(m_isMusicMuted);
    music.SetLoop(isLoop);
    music.SetPitch(1);
    if (fadeTime <= 0) {
        music.SetVolume(m_bgmVolume);
        music.Play();
        co_return;
    }
    music.SetVolume(0);
    music.Play();
    for (double elapsed = 0; elapsed < fadeTime;) {
        co_await Engine::NextFrame();
        elapsed += Time::DeltaTime();
        // m_bgmVolume is read each frame, so a new value set during the fade takes effect.
        music.SetVolume(Progress(elapsed, fadeTime) * m_bgmVolume);
    }
}

Engine::Routine SoundManager::BridgeIn(float fadeTime)
{
    Engine::AudioSource& music = *m_bgmAudioSource;
    Engine::AudioSource& bridge = *m_bridgeAudioSource;
    const float musicVolume = music.Volume();
    for (double elapsed = 0; elapsed < fadeTime;) {
        co_await Engine::NextFrame();
        elapsed += Time::DeltaTime();
        const float progress = Progress(elapsed, fadeTime);
        if (m_bgmCurrent)
            music.SetVolume((1 - progress) * musicVolume);
        bridge.SetVolume(progress * m_bgmVolume);
    }
    // Sets the end volumes even when a zero fade time skips the loop. The music is silenced but
    // not stopped, so it comes back further on in the track.
    if (m_bgmCurrent)
        music.SetVolume(0);
    bridge.SetVolume(m_bgmVolume);
}

Engine::Routine SoundManager::BridgeOut(float fadeTime)
{
    Engine::AudioSource& music = *m_bgmAudioSource;
    Engine::AudioSource& bridge = *m_bridgeAudioSource;
    // The bridge may still be fading in, so the fade starts from its present volume.
    const float bridgeVolume = bridge.Volume();
    for (double elapsed = 0; elapsed < fadeTime;) {
        co_await Engine::NextFrame();
        elapsed += Time::DeltaTime();
        const float progress = Progress(elapsed, fadeTime);
        bridge.SetVolume((1 - progress) * bridgeVolume);
        music.SetVolume(progress * m_bgmVolume);
    }
    if (m_bgmCurrent)
        music.SetVolume(m_bgmVolume);
    // Stopped only after the fade, so that it is not cut off while audible.
    bridge.Stop();
}

} // namespace ZorvFrame::Sound
