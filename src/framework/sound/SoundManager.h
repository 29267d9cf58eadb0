#pragma once

// Plays all of the game's audio through three sources: the music, a bridge track laid over it for a while (the tune
// of the continue offer), and the one-shot effects. Effects play by name from a registered table or from a record
// with its own volume and repeat guard; the stored options mute effects and music.

#include "engine/audio/AudioSource.h"
#include "engine/core/Strings.h"
#include "framework/ZorvFrame.h"
#include "framework/core/Singletons.h"
#include "framework/sound/Sfx.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace ZorvFrame::Sound {

class SoundManager : public SystemBehaviour<SoundManager> {
public:
    void Initialize() override { ApplySettings(); }
    void ApplySettings();

    // The records stay the caller's (the content settings, for the whole run): playing one by name or as a record
    // shares its repeat guard.
    void RegisterNamedSfxs(std::span<NamedSfx> namedSfxList);

    // Static, as every caller reaches the manager through them; each does nothing without a live manager.
    static void Play(std::string_view sfxName);
    static void Play(Sfx& sfx);
    static void Play(const Engine::AudioClip* clip, float volume);

    void PlayMusic(const Engine::AudioClip* audioClip, float fadeTime, bool isLoop = true);
    void PlayMusic(std::span<const Engine::AudioClip* const> audioClips, float fadeTime);
    void StopMusic(float fadeTime);
    void SetMusicPitch(float pitch);
    void MuteMusic(bool mute);
    void PlayBridge(const Engine::AudioClip* audioClip, float fadeTime, bool isLoop = true);
    void StopBridge(float fadeTime);

    bool IsSoundMuted() const { return m_isSoundMuted; }
    bool IsMusicMuted() const { return m_isMusicMuted; }
    const Engine::AudioClip* CurrentMusic() const { return m_bgmCurrent; }
    float BgmVolume() const { return m_bgmVolume; }
    void SetBgmVolume(float volume) { m_bgmVolume = volume; }

    // The three sources, for tests and the settings screen.
    Engine::AudioSource& MusicSource() { return *m_bgmAudioSource; }
    Engine::AudioSource& BridgeSource() { return *m_bridgeAudioSource; }
    Engine::AudioSource& EffectSource() { return *m_uiAudioSource; }

    void OnCreate() override;
    // In the background nothing is heard, until the game comes back.
    void OnAppPause(bool paused) override;

private:
    void PlayNamed(std::string_view sfxName);
    void PlayRecord(Sfx& sfx);
    Engine::Routine ChangeMusic(const Engine::AudioClip* clip, float fadeTime, bool isLoop);
    Engine::Routine BridgeIn(float fadeTime);
    Engine::Routine BridgeOut(float fadeTime);

    float m_bgmVolume = 1;
    std::unique_ptr<Engine::AudioSource> m_bgmAudioSource;
    std::unique_ptr<Engine::AudioSource> m_bridgeAudioSource;
    std::unique_ptr<Engine::AudioSource> m_uiAudioSource;
    const Engine::AudioClip* m_bgmCurrent = nullptr;
    Engine::StringMap<NamedSfx*> m_namedSfxDict;
    bool m_isSoundMuted = false;
    bool m_isMusicMuted = false;
};

// Plays a named effect for a UI event, such as a template's press sound.
class PlaySound : public Engine::Component {
public:
    void Play(std::string_view name) { SoundManager::Play(name); }
};

} // namespace ZorvFrame::Sound
