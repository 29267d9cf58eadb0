/*
 * Drives the animation and the particles of a pooled effect. Activate and Stop each fire an
 * animator trigger and return a clip length for the caller to wait on; Stop also schedules the
 * return to the pool after that length.
 */
#include "pieces/effects/RainbowBurst.h"

#include "engine/fx/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "framework/pool/ObjectPoolManager.h"

namespace ZorvKel3::Effects {

void RainbowBurst::OnCreate()
{
    m_defParticle = Owner().GetComponentInChildren<Engine::ParticleSystem>(true);
    m_animator = Owner().GetComponentInChildren<Engine::Animator>(true);
    // Without an animator, or a clip of that name, a length keeps its default of 0.3 s.
    if (const Engine::Animator* animator = m_animator.Get()) {
        if (const auto ready = animator->ClipLength(READY_CLIP))
            m_readyLength = *ready;
        if (const auto stop = animator->ClipLength(STOP_CLIP))
            m_stopLength = *stop;
    }
}

float RainbowBurst::Activate()
{
    EnableParticles(true);
    if (Engine::Animator* animator = m_animator.Get())
        animator->SetTrigger("Burst");
    return m_readyLength;
}

float RainbowBurst::Stop()
{
    EnableParticles(false);
    if (Engine::Animator* animator = m_animator.Get())
        animator->SetTrigger("Stop");
    ZorvFrame::ObjectPoolManager::InstantiateVfx(m_fxAfterBurstPrefab, Owner().Position(), 2);
    Invoke(m_stopLength, [this] { Destroy(); });
    return m_stopLength;
}

void RainbowBurst::EnableParticles(bool enable)
{
    Engine::ParticleSystem* particles = m_defParticle.Get();
    if (!particles)
        return;
    particles->SetEmissionEnabled(enable);
    // Disabling cuts the emission and leaves the system running, so Play is needed just when it is
    // not playing.
    if (enable && !particles->IsPlaying())
        particles->Play();
}

void RainbowBurst::Destroy()
{
    ZorvFrame::ObjectPoolManager::DestroyWithPool(&Owner());
}

} // namespace ZorvKel3::Effects
