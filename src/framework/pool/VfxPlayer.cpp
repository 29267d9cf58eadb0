/*
 * Counts an effect's lifetime down from each play and returns its object to the pool at the end.
 * OnCreate saves the template's lifetime, Play restores it, and both Stop and the end of the
 * countdown go through Release.
 */
#include "framework/pool/VfxPlayer.h"

#include "engine/assets/Binder.h"
#include "engine/scene/Time.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/sound/SoundManager.h"

namespace ZorvFrame {

void VfxPlayer::OnCreate()
{
    m_templateDuration = m_duration;
}

void VfxPlayer::OnEnabled()
{
    if (m_playAtEnable)
        Play();
}

void VfxPlayer::Play()
{
    m_duration = m_templateDuration;
    PlaySoundAndCount();
}

void VfxPlayer::PlaySoundAndCount()
{
    // A sound name takes precedence over a clip when both are set.
    if (!m_sfxClipName.empty())
        Sound::SoundManager::Play(m_sfxClipName);
    else if (m_sfxClip)
        Sound::SoundManager::Play(m_sfxClip, 1);
    m_isPlaying = true;
}

void VfxPlayer::Stop()
{
    // Cleared before the release; otherwise a reused instance that does not play on enabling would
    // resume the old countdown.
    m_isPlaying = false;
    Release();
}

void VfxPlayer::OnLateFrame()
{
    // A player without a lifetime never gives itself back.
    if (!m_isPlaying || m_duration <= 0)
        return;
    m_duration -= Engine::Time::DeltaTime();
    if (m_duration <= 0) {
        m_isPlaying = false;
        Release();
    }
}

void VfxPlayer::Release()
{
    ObjectPoolManager::DestroyWithPool(&Owner());
}

void VfxPlayer::Bind(Engine::Binder& binder)
{
    binder.Field("playAtEnable", m_playAtEnable);
    binder.Field("sfxName", m_sfxClipName);
    binder.Field("duration", m_duration);
}

} // namespace ZorvFrame
