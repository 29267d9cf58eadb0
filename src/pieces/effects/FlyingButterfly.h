#pragma once

// A butterfly that flies from a burst butterfly piece to the cell it has chosen: a winding path through two
// scattered points near its start and two near its target, a trail of sparkles in its colour, its wings beating.
// On arrival it calls back with the target and gives itself back to the pool; an invalidated one just fades out.

#include "content/Kinds.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/BezierPath.h"

#include <array>
#include <functional>
#include <vector>

namespace Engine {
class ParticleSystem;
class SpriteRenderer;
struct Sprite;
} // namespace Engine

namespace ZorvKel3::Slots {
class Slot;
}

namespace ZorvKel3::Effects {

class FlyingButterfly : public Engine::Component {
public:
    using Callback = std::function<void(Slots::Slot* target)>;

    // The template's values: the body and its art, one sprite a colour, with the wings' second frame.
    void SetBody(Engine::Object& body, Engine::SpriteRenderer& renderer, std::array<const Engine::Sprite*, 6> sprites,
                 std::array<const Engine::Sprite*, 6> flapSprites);
    void SetTrail(Engine::ParticleSystem& trail);
    void SetSpeed(float unitsPerSecond) { m_speed = unitsPerSecond; }
    float Speed() const { return m_speed; }

    void Activate(Engine::Vec3 position, ElementColor color, Slots::Slot* target, Callback callback);
    // Stops short: no callback, and back to the pool half a second later.
    void Invalidate();
    void OnHit();

    bool IsActivated() const { return m_isActivated; }
    Slots::Slot* TargetSlot() const { return m_targetSlot; }
    const std::vector<Engine::Vec3>& WayPoints() const { return m_wayPoints; }
    float PathLength() const { return m_path.Length(); }
    float Travelled() const { return m_dstTrabelled; }

    void OnCreate() override;
    void OnFrame() override;

private:
    void StopTrail();

    Engine::BezierPath m_path;
    Engine::Handle<Engine::ParticleSystem> m_trailEffect;
    float m_speed = 16;
    std::vector<Engine::Vec3> m_wayPoints;
    Engine::Object* m_bodyTransform = nullptr;
    Engine::SpriteRenderer* m_spriteRenderer = nullptr;
    std::array<const Engine::Sprite*, 6> m_bodySprites{};
    std::array<const Engine::Sprite*, 6> m_flapSprites{};
    int m_colorIndex = 0;
    float m_flapTime = 0;
    float m_dstTrabelled = 0;
    Slots::Slot* m_targetSlot = nullptr;
    Callback m_callback;
    bool m_isActivated = false;
};

} // namespace ZorvKel3::Effects
