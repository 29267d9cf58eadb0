#pragma once

// The two kinds of effect player: one that plays the particle systems below it, colouring some of them and picking
// the frame of others, and one that plays a clip animation. Each lives at least as long as what it shows.

#include "engine/core/Math.h"
#include "framework/ZorvFrame.h"
#include "framework/pool/VfxPlayer.h"

#include <vector>

namespace Engine {
class Animation;
class ParticleSystem;
} // namespace Engine

namespace ZorvFrame {

class ParticleSystemPlayer : public VfxPlayer {
public:
    // The systems that PlayWithColor recolours; the template names them.
    void SetColoringTargets(std::vector<Engine::ParticleSystem*> targets);

    void Play() override;
    void Stop() override;
    void PlayWithColor(Engine::Color color);
    void PlayWithSpriteIndex(int index);

    void OnCreate() override;

private:
    void RaiseDuration();

    std::vector<Engine::Handle<Engine::ParticleSystem>> m_coloringTargets;
    std::vector<Engine::Handle<Engine::ParticleSystem>> m_particles;
};

class AnimationPlayer : public VfxPlayer {
public:
    void Play() override;
    void Stop() override;

    void OnCreate() override;

private:
    void RaiseDuration();

    Engine::Handle<Engine::Animation> m_animation;
};

} // namespace ZorvFrame
