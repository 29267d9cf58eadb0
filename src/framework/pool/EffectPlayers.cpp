/*
 * Stretches a pooled effect's lifetime to at least the length of what it shows, and starts or
 * stops the engine components below it. OnCreate gathers those components once; at each play the
 * base class resets the lifetime and RaiseDuration then lifts it, before the base countdown uses
 * it up. The players hold handles and test them at each use, since a child may be destroyed first.
 */
#include "framework/pool/EffectPlayers.h"

#include "engine/fx/Animation.h"
#include "engine/fx/AnimationClip.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace ZorvFrame {

using Engine::Handle;
using Engine::ParticleSystem;

void ParticleSystemPlayer::OnCreate()
{
    VfxPlayer::OnCreate();
    std::vector<ParticleSystem*> systems;
    Owner().GetComponentsInChildren(systems, true);
    m_particles.assign(systems.begin(), systems.end());
}

void ParticleSystemPlayer::SetColoringTargets(std::vector<ParticleSystem*> targets)
{
    m_coloringTargets.assign(targets.begin(), targets.end());
}

void ParticleSystemPlayer::RaiseDuration()
{
    for (const Handle<ParticleSystem>& system : m_particles) {
        if (system)
            m_duration = std::max(m_duration, system->Duration());
    }
}

void ParticleSystemPlayer::Play()
{
    // The base call resets m_duration to the template's value, so it must precede the raise. A
    // template value of 0.5 with systems of 2 and 1.2 seconds gives 2.
    VfxPlayer::Play();
    RaiseDuration();
    for (const Handle<ParticleSystem>& system : m_particles) {
        if (system)
            system->Play();
    }
}

void ParticleSystemPlayer::PlayWithColor(Engine::Color color)
{
    for (const Handle<ParticleSystem>& target : m_coloringTargets) {
        if (target)
            target->SetStartColor(color.WithAlpha(target->StartColor().a));
    }
    // The systems started when the effect was taken from the pool; only the colour, the sound and the count follow.
    m_duration = m_templateDuration;
    RaiseDuration();
    PlaySoundAndCount();
}

void ParticleSystemPlayer::PlayWithSpriteIndex(int index)
{
    for (const Handle<ParticleSystem>& system : m_particles) {
        if (!system)
            continue;
        // The start frame is a fraction of the sheet: index 3 of 8 sprites gives 0.375. An empty
        // sheet is skipped, which also avoids dividing by zero.
        Engine::ParticleTextureSheet& sheet = system->TextureSheet();
        if (sheet.enabled && !sheet.sprites.empty())
            sheet.startFrame = static_cast<float>(index) / static_cast<float>(sheet.sprites.size());
    }
    Play();
}

void ParticleSystemPlayer::Stop()
{
    // An instance already back in its pool is inactive; releasing it again would make the pool
    // destroy it.
    if (!IsActiveAndEnabled())
        return;
    RaiseDuration();
    for (const Handle<ParticleSystem>& system : m_particles) {
        if (system)
            system->Stop();
    }
    // Comes last, because it gives the object back and so deactivates it.
    VfxPlayer::Stop();
}

void AnimationPlayer::OnCreate()
{
    VfxPlayer::OnCreate();
    m_animation = Owner().GetComponentInChildren<Engine::Animation>(true);
}

void AnimationPlayer::RaiseDuration()
{
    // Without a clip the template's lifetime stands.
    if (Engine::Animation* animation = m_animation.Get(); animation && animation->Clip())
        m_duration = std::max(m_duration, animation->Clip()->Length());
}

void AnimationPlayer::Play()
{
    VfxPlayer::Play();
    RaiseDuration();
    if (Engine::Animation* animation = m_animation.Get())
        animation->Play();
}

void AnimationPlayer::Stop()
{
    if (!IsActiveAndEnabled())
        return;
    RaiseDuration();
    if (Engine::Animation* animation = m_animation.Get())
        animation->Stop();
    VfxPlayer::Stop();
}

} // namespace ZorvFrame
