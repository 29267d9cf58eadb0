#pragma once

// Collect flights: when the player collects something (a piece toward a mission, coins, a reward), a small sprite
// pops up where it was and flies along a curved path to its counter, which updates when it lands. The collect
// manager is a system component at the world's origin, at depth DEFAULT_DEPTH; each flight is a pooled Collectable
// that flies itself and goes back to the pool on arrival. Positions are world positions (x, y).

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Curve.h"
#include "framework/core/Singletons.h"
#include "framework/sound/Sfx.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class SpriteRenderer;
class Template;
struct Sprite;
} // namespace Engine

namespace ZorvFrame {

class Collectable : public Engine::Component {
public:
    using Action = std::function<void()>;
    using ObjectCallback = std::function<void(Engine::Object&)>;
    using ReleaseCallback = std::function<void(Collectable&)>;

    void OnCreate() override;
    void OnFrame() override;

    void Do(const Engine::Sprite* sprite, Engine::Vec2 startPosition, Engine::Vec2 destPosition, float scale,
            Action finishCallback, float delay, Action startCallback, Sound::Sfx* sfx);
    void Do(Engine::Object& go, Engine::Vec3 startPosition, Engine::Vec2 destPosition, ObjectCallback callback);
    // A sprite on the same path, at a fixed speed, without the wait, the pop-in or the fade.
    void DoFast(const Engine::Sprite* sprite, Engine::Vec2 startPosition, Engine::Vec2 destPosition);

    void SetReleaseCallback(ReleaseCallback callback) { m_releaseCallback = std::move(callback); }
    // Whether the per-frame step runs.
    void SetStepping(bool on) { m_stepping = on; }
    bool IsStepping() const { return m_stepping; }

    Engine::SpriteRenderer* Renderer() const { return m_spriteRenderer; }
    const Engine::Curve& CurveX() const { return m_curveX; }
    const Engine::Curve& CurveY() const { return m_curveY; }
    float Speed() const { return m_speed; }
    float Delay() const { return m_delay; }
    Engine::Vec2 DestPosition() const { return m_destPosition; }

    // How far along the path a flight lands, and the least wait before it takes off.
    static constexpr float ARRIVAL = 0.5f;
    static constexpr float MINIMUM_DELAY = 0.1f;

    // The template used when the manager is given none: a sprite renderer drawn over the screens.
    static const Engine::Template& DefaultTemplate();

private:
    void MakePath(Engine::Vec2 startPosition, Engine::Vec2 destPosition);
    void Arrive();

    Engine::Vec2 m_destPosition{0};
    Engine::SpriteRenderer* m_spriteRenderer = nullptr;
    Engine::Handle<Engine::Object> m_anchoredObject;
    Action m_startCallback;
    Action m_finishCallback;
    ObjectCallback m_objectCallback;
    Engine::Curve m_curveX;
    Engine::Curve m_curveY;
    float m_distCovered = 0;
    float m_speed = 1;
    float m_delay = 0;
    float m_elapsedTime = 0;
    ReleaseCallback m_releaseCallback;
    bool m_enableScale = false;
    Sound::Sfx* m_sfx = nullptr;
    bool m_stepping = false;
};

class CollectManager : public SystemBehaviour<CollectManager> {
public:
    static constexpr float DEFAULT_DEPTH = -10.0f;

    void Bind(Engine::Binder& binder) override;
    void Initialize() override {}

    void Collect(const Engine::Sprite* sprite, Engine::Vec2 startPosition, Engine::Vec2 destPosition, float scale,
                 Collectable::Action callback, Sound::Sfx* sfx);
    void DelayedCollect(const Engine::Sprite* sprite, Engine::Vec2 startPosition, Engine::Vec2 destPosition,
                        float scale, Collectable::Action finishCallback, float delay,
                        Collectable::Action startCallback);
    void Collect(Engine::Object& go, Engine::Vec3 startPosition, Engine::Vec2 destPosition,
                 Collectable::ObjectCallback callback);
    void FastCollect(const Engine::Sprite* sprite, Engine::Vec2 startPosition, Engine::Vec2 destPosition);

    bool IsEmpty() const { return m_activeList.empty(); }
    // Forgets every flight; they fly on.
    void Release() { m_activeList.clear(); }
    size_t FlightCount() const { return m_activeList.size(); }

    void SetCollectorPrefab(const Engine::Template* prefab) { m_collectorPrefab = prefab; }

protected:
    void OnAwakeSingleton() override;

private:
    Collectable* Launch();

    const Engine::Template* m_collectorPrefab = nullptr;
    std::string m_sortingLayerName = "UI";
    int m_sortingOrder = 10;
    Engine::Object* m_transform = nullptr;
    std::vector<Engine::Handle<Collectable>> m_activeList;
};

} // namespace ZorvFrame
