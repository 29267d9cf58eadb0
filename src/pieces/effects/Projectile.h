#pragma once

// A shot that arcs from a point to a board cell in about a second, drawing a trail: the destroyer's, the rainbow's
// sparks and the bonus time's. It calls back with its cell on arrival and goes back to the pool half a second
// later; until then it stays in the list of shots in flight, which routines can wait on.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Curve.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Engine {
class SpriteRenderer;
class TrailRenderer;
struct Sprite;
} // namespace Engine

namespace ZorvKel3::Slots {
class Slot;
}

namespace ZorvKel3::Effects {

class Projectile : public Engine::Component {
public:
    using Callback = std::function<void(Slots::Slot* target)>;

    // Holds a routine while any shot is in flight or has landed less than half a second ago.
    static auto WaitForComplete()
    {
        return Engine::While([] { return !s_activatedList.empty(); });
    }

    void Fire(Engine::Vec3 startPosition, Slots::Slot* targetSlot, Callback callback, bool usingElementColor);
    void OnHit();

    static void Register(Projectile* projectile);
    static void Unregister(Projectile* projectile);
    // Forgets every shot without touching them.
    static void Clear() { s_activatedList.clear(); }
    // Takes every shot out of the air, without its hit, and back to the pool, as a level is left.
    static void Recall();
    static size_t InFlight() { return s_activatedList.size(); }

    Slots::Slot* TargetSlot() const { return m_targetSlot; }

    void OnCreate() override;
    void OnFrame() override;

private:
    static constexpr float CURVES_END = 0.5f;
    static constexpr const char* RELEASE = "Release";

    static inline std::vector<Projectile*> s_activatedList;

    Engine::Handle<Engine::TrailRenderer> m_trailRenderer;
    Engine::Vec3 m_destPosition{0};
    Callback m_callback;
    Engine::Curve m_curveX;
    Engine::Curve m_curveY;
    float m_distCovered = 0;
    float m_speed = 0.5f;
    float m_elapsedTime = 0;
    Slots::Slot* m_targetSlot = nullptr;
};

// The morsel that flies from an eaten piece into the slimer that ate it, shrinking on its way.
class SlimerFood : public Engine::Component {
public:
    // Seconds of flight for each unit of distance.
    static constexpr float DEFAULT_SPEED = 0.15f;
    static constexpr float MIN_DURATION = 0.3f;

    void Do(Engine::Vec3 spawnPosition, Engine::Vec3 targetPosition, const Engine::Sprite* sprite);
    // How long a flight over that distance lasts.
    static float Duration(float distance) { return std::max(distance * DEFAULT_SPEED, MIN_DURATION); }

    void OnCreate() override;

private:
    Engine::SpriteRenderer* m_renderer = nullptr;
};

} // namespace ZorvKel3::Effects
