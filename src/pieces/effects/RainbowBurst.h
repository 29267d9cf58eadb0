#pragma once

// The rainbow's firing effect: a crown of rays and a swirl of sparkles in every colour that rises over the rainbow
// piece, holds while it fires, and sinks away. The rainbow's routine waits for its rise and its end; the effect
// leaves a shock wave behind and gives itself back to the pool.

#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class ParticleSystem;
class Template;
} // namespace Engine

namespace ZorvKel3::Effects {

class RainbowBurst : public Engine::Component {
public:
    static constexpr const char* READY_CLIP = "element_rainbow_ready";
    static constexpr const char* STOP_CLIP = "element_rainbow_stop";

    void SetAfterBurst(const Engine::Template* prefab) { m_fxAfterBurstPrefab = prefab; }

    // The rise: sparkles on, the trigger "Burst"; returns how long the rise lasts.
    float Activate();
    // The end: sparkles off, the trigger "Stop", the after-burst at double scale; gives itself back once the end
    // has played, and returns how long that is.
    float Stop();
    void EnableParticles(bool enable);
    // Back to the pool.
    void Destroy();

    float ReadyLength() const { return m_readyLength; }
    float StopLength() const { return m_stopLength; }

    void OnCreate() override;

private:
    Engine::Handle<Engine::ParticleSystem> m_defParticle;
    const Engine::Template* m_fxAfterBurstPrefab = nullptr;
    Engine::Handle<Engine::Animator> m_animator;
    float m_readyLength = 0.3f;
    float m_stopLength = 0.3f;
};

} // namespace ZorvKel3::Effects
