#pragma once

// The component of a pooled effect: it plays the effect and its sound, and gives its object back to the pool by
// itself once the effect has run its course. The particle and clip-animation kinds stretch the lifetime to what
// they show.

#include "engine/scene/Component.h"
#include "framework/ZorvFrame.h"

#include <string>

namespace Engine {
class AudioClip;
}

namespace ZorvFrame {

class VfxPlayer : public Engine::Component {
public:
    float Duration() const { return m_duration; }
    void SetDuration(float duration) { m_templateDuration = m_duration = duration; }
    bool IsPlaying() const { return m_isPlaying; }
    void SetPlayAtEnable(bool play) { m_playAtEnable = play; }
    void SetSound(std::string name) { m_sfxClipName = std::move(name); }
    void SetSound(const Engine::AudioClip* clip) { m_sfxClip = clip; }

    virtual void Play();
    virtual void Stop();

    void OnCreate() override;
    void OnEnabled() override;
    void OnLateFrame() override;
    void Bind(Engine::Binder& binder) override;

protected:
    void PlaySoundAndCount();
    void Release();

    bool m_playAtEnable = true;
    const Engine::AudioClip* m_sfxClip = nullptr;
    std::string m_sfxClipName;
    bool m_isPlaying = false;
    float m_duration = 0;
    // What the template set, given back at each play, since the countdown uses it up.
    float m_templateDuration = 0;
};

} // namespace ZorvFrame
