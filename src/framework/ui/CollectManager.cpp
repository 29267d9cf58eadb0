/*
 * Sends small sprites, or existing objects, along a curved path to a destination and runs the
 * caller's callbacks when they land. CollectManager takes a Collectable from the object pool,
 * parents it under itself, puts its renderer on the flight layer and tracks it; a Do variant then
 * loads the flight's state and builds its path. From there the flight moves itself in OnFrame
 * until Arrive frees what it carried, reports to the manager and goes back to the pool.
 * FlightCamera draws the flight layer with the main camera's position and size, copied late in
 * each frame.
 */
#include "framework/ui/CollectManager.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/sound/SoundManager.h"

namespace ZorvFrame {

namespace {

const bool REGISTERED = Engine::RegisterComponent<Collectable>("Collectable") &&
                        Engine::RegisterComponent<CollectManager>("CollectManager");

// Flights are world sprites, yet they land on the screens' counters: a camera of their own follows the main one and
// draws them over every canvas.
constexpr uint32_t FLIGHT_LAYER = 1u << 29;
constexpr int FLIGHT_CAMERA_ORDER = 1000;

class FlightCamera : public Engine::Component {
public:
    void OnCreate() override
    {
        m_camera = &Owner().AddComponent<Engine::Camera>();
        m_camera->SetCullingMask(FLIGHT_LAYER);
        m_camera->SetOrder(FLIGHT_CAMERA_ORDER);
        Follow();
    }
    void OnLateFrame() override { Follow(); }

private:
    void Follow()
    {
        const Engine::Camera* main = Engine::Camera::Main();
        // Without a main camera, or if this camera were itself the main one, there is nothing to
        // copy, so the last view is kept.
        if (!main || main == m_camera)
            return;
        Owner().SetPosition(main->Owner().Position());
        m_camera->SetOrthographicSize(main->OrthographicSize());
    }
    Engine::Camera* m_camera = nullptr;
};

int SortingLayerOf(const std::string& name)
{
    // Named layers of the content; "UI" lies over everything on the board.
    return name == "UI" ? 100 : 0;
}

} // namespace

void Collectable::OnCreate()
{
    m_spriteRenderer = Owner().GetComponent<Engine::SpriteRenderer>();
}

// Builds x and y as separate curves over path distance, not seconds. X reaches its destination at
// 0.4 and y at ARRIVAL, 0.5, leaving the last fifth of the path to y. Progress is reset here too,
// so a reused flight must pass through this before it steps again.
void Collectable::MakePath(Engine::Vec2 startPosition, Engine::Vec2 destPosition)
{
    m_curveX = Engine::Curve({{0, startPosition.x, 0, 0}, {0.4f, destPosition.x, 0, 0}});
    m_curveY = Engine::Curve({{0, startPosition.y, 0, 0}, {ARRIVAL, destPosition.y, 0, 0}});
    // The middle key lifts or drops the path a little, so that a burst of sprites fans out.
    const float lift = Engine::Random::Game().Range(-2.0f, 0.5f);
    const size_t middle = m_curveY.AddKey({0.2f, startPosition.y + lift, 0, 0});
    m_curveY.SmoothTangents(middle);
    m_distCovered = 0;
    m_elapsedTime = 0;
}

// The flight may come from the pool, so the object callback and carried object of an earlier use
// are cleared. Landing takes 0.2 s of pop-in, a delay of at least 0.1 s, then 0.5 / speed, about
// 0.56 to 0.63 s.
void Collectable::Do(const Engine::Sprite* sprite, Engine::Vec2 startPosition, Engine::Vec2 destPosition, float scale,
                     Action finishCallback, float delay, Action startCallback, Sound::Sfx* sfx)
{
    Owner().SetLocalPosition({startPosition, 0});
    Owner().SetLocalScale(scale);
    if (m_spriteRenderer) {
        m_spriteRenderer->SetEnabled(true);
        m_spriteRenderer->SetSprite(sprite);
    }
    m_sfx = sfx;
    m_finishCallback = std::move(finishCallback);
    m_startCallback = std::move(startCallback);
    m_objectCallback = nullptr;
    m_destPosition = destPosition;
    m_anchoredObject = {};
    m_enableScale = true;
    m_delay = std::max(delay, MINIMUM_DELAY);
    MakePath(startPosition, destPosition);
    m_speed = Engine::Random::Game().Range(0.8f, 0.9f);

    // The pop-in: it spins up from nothing, a little past its size, and only then waits and flies.
    constexpr float POP_SECONDS = 0.2f;
    // The fade runs on the renderer and the other tweens on the object, so both are cleared before
    // new start values are written; a tween left running would overwrite them.
    Engine::Tweens::Kill(Owner());
    if (m_spriteRenderer)
        Engine::Tweens::Kill(*m_spriteRenderer);
    Owner().SetLocalScale(0);
    Owner().SetLocalRotation(180);
    Engine::Tween(Owner()).LocalRotate(0, POP_SECONDS);
    if (m_spriteRenderer) {
        m_spriteRenderer->SetColor(m_spriteRenderer->Color().WithAlpha(0));
        Engine::Tween(*m_spriteRenderer).Fade(1, POP_SECONDS);
    }
    Engine::Tween(Owner())
        .Scale(1.1f * scale, POP_SECONDS)
        .Ease(Engine::Ease::OutBack)
        .OnComplete([self = Engine::Handle<Collectable>(*this)] {
            // Stepping starts only here, so the delay is counted after the pop-in. The handle
            // covers a flight destroyed before the tween completes.
            if (self)
                self->m_stepping = true;
        });
}

// Carries an existing object as a child instead of showing a sprite, so the flight's own renderer
// is switched off. It moves without delay or pop-in; at 0.4 to 0.6 path units a second it lands
// after about 0.83 to 1.25 s.
void Collectable::Do(Engine::Object& go, Engine::Vec3 startPosition, Engine::Vec2 destPosition, ObjectCallback callback)
{
    Owner().SetPosition({startPosition.x, startPosition.y, startPosition.z - 10});
    Owner().SetLocalScale(1);
    go.SetParent(&Owner(), false);
    go.SetLocalPosition(Engine::Vec3(0));
    m_anchoredObject = go;
    if (m_spriteRenderer) {
        m_spriteRenderer->SetEnabled(false);
        m_spriteRenderer->SetSprite(nullptr);
    }
    m_objectCallback = std::move(callback);
    m_finishCallback = nullptr;
    m_startCallback = nullptr;
    m_sfx = nullptr;
    m_destPosition = destPosition;
    m_enableScale = false;
    m_delay = 0;
    // The start is given in world space, but OnFrame writes local positions, so the path begins at
    // the local position that results from the placement above.
    MakePath(Engine::Vec2(Owner().LocalPosition()), destPosition);
    m_speed = Engine::Random::Game().Range(0.4f, 0.6f);
    if (m_spriteRenderer) {
        m_spriteRenderer->SetColor(m_spriteRenderer->Color().WithAlpha(0));
        Engine::Tween(*m_spriteRenderer).Fade(1, 0.3f);
    }
    m_stepping = true;
}

void Collectable::DoFast(const Engine::Sprite* sprite, Engine::Vec2 startPosition, Engine::Vec2 destPosition)
{
    Owner().SetLocalPosition({startPosition, 0});
    // No pop-in runs here to bring scale, rotation and alpha to their final values, so they are
    // written outright.
    Owner().SetLocalScale(1);
    Owner().SetLocalRotation(0);
    if (m_spriteRenderer) {
        m_spriteRenderer->SetEnabled(true);
        m_spriteRenderer->SetSprite(sprite);
        m_spriteRenderer->SetColor(m_spriteRenderer->Color().WithAlpha(1));
    }
    m_finishCallback = nullptr;
    m_startCallback = nullptr;
    m_objectCallback = nullptr;
    m_sfx = nullptr;
    m_anchoredObject = {};
    m_destPosition = destPosition;
    m_enableScale = false;
    m_delay = 0;
    MakePath(startPosition, destPosition);
    m_speed = 0.2f;
    m_stepping = true;
}

// A stepping frame either counts down the delay, moves or lands. The frame that ends the delay
// only fires the start callback and sound. The landing test sees the distance of the previous
// frame, so Arrive runs one frame after the end of the path is reached.
void Collectable::OnFrame()
{
    if (!m_stepping)
        return;
    const float dt = Engine::Time::DeltaTime();
    if (m_delay > 0) {
        m_delay -= dt;
        if (m_delay <= 0) {
            m_delay = 0;
            if (m_startCallback)
                m_startCallback();
            if (Sound::Sfx* sfx = std::exchange(m_sfx, nullptr))
                Sound::SoundManager::Play(*sfx);
        }
        return;
    }
    m_elapsedTime += dt;
    if (m_distCovered >= ARRIVAL) {
        Arrive();
        return;
    }
    m_distCovered = m_elapsedTime * m_speed;
    const float depth = Owner().LocalPosition().z;
    Owner().SetLocalPosition({m_curveX.Evaluate(m_distCovered), m_curveY.Evaluate(m_distCovered), depth});
    if (m_enableScale) {
        const Engine::Vec3 scale = Owner().LocalScale();
        // The step grows with distance, so the size drifts toward 1: at distance 0.3 a frame
        // closes 3% of the remaining gap.
        const float step = Engine::Clamp01(m_distCovered * 0.1f);
        Owner().SetLocalScale(scale + (Engine::Vec3(1) - scale) * step);
    }
}

// The carried object is detached before the flight goes to the pool, so it does not go along. Its
// callback is skipped if it was destroyed on the way, while the finish callback runs regardless.
// Pooling comes last, once the flight's members are no longer needed.
void Collectable::Arrive()
{
    m_stepping = false;
    // The callbacks may launch another flight that reuses this one, so they are taken first.
    const ObjectCallback objectCallback = std::move(m_objectCallback);
    const Action finishCallback = std::move(m_finishCallback);
    // A moved-from std::function is left in an unspecified state, so both are emptied explicitly.
    m_objectCallback = nullptr;
    m_finishCallback = nullptr;
    Engine::Object* carried = m_anchoredObject.Get();
    m_anchoredObject = {};
    if (carried)
        carried->SetParent(nullptr);
    if (carried && objectCallback)
        objectCallback(*carried);
    if (finishCallback)
        finishCallback();
    if (m_releaseCallback)
        m_releaseCallback(*this);
    ObjectPoolManager::DestroyWithPool(&Owner());
}

// Built on first use and kept for the rest of the run, so the manager can hold its address. The
// renderer is added before Collectable, whose OnCreate looks it up.
const Engine::Template& Collectable::DefaultTemplate()
{
    static const Engine::CodeTemplate prefab("Collectable", [](Engine::Object& root) {
        root.AddComponent<Engine::SpriteRenderer>();
        root.AddComponent<Collectable>();
    });
    return prefab;
}

void CollectManager::Bind(Engine::Binder& binder)
{
    binder.Field("collectorPrefab", m_collectorPrefab);
    binder.Field("sortingLayerName", m_sortingLayerName);
    binder.Field("sortingOrder", m_sortingOrder);
}

void CollectManager::OnAwakeSingleton()
{
    SystemBehaviour::OnAwakeSingleton();
    m_transform = &Owner();
    // With x and y at zero, flights parented here can use world x and y as local ones.
    m_transform->SetLocalPosition({0, 0, DEFAULT_DEPTH});
    if (!m_collectorPrefab)
        m_collectorPrefab = &Collectable::DefaultTemplate();
    Engine::Object::Create("[Collect camera]", &Owner()).AddComponent<FlightCamera>();
}

// Prepares a flight for a Do call. Returns null when the pool yields no Collectable; the callers
// then drop the request and its callbacks never run.
Collectable* CollectManager::Launch()
{
    auto* flight = ObjectPoolManager::InstantiateWithPool<Collectable>(m_collectorPrefab);
    if (!flight)
        return nullptr;
    flight->Owner().SetParent(m_transform, false);
    flight->Owner().SetLocalPosition(Engine::Vec3(0));
    if (Engine::SpriteRenderer* renderer = flight->Renderer()) {
        renderer->SetSortingLayer(SortingLayerOf(m_sortingLayerName));
        renderer->SetOrderInLayer(m_sortingOrder);
        // This must match the culling mask of FlightCamera, or that camera would not draw the
        // sprite.
        renderer->SetLayerMask(FLIGHT_LAYER);
    }
    // The flight may outlive the manager, hence the handle. A flight already forgotten through
    // Release is simply not found in the list.
    flight->SetReleaseCallback([self = Engine::Handle<CollectManager>(*this)](Collectable& done) {
        if (self)
            std::erase_if(self->m_activeList,
                          [&done](const Engine::Handle<Collectable>& flight) { return flight.Get() == &done; });
    });
    flight->SetStepping(false);
    m_activeList.emplace_back(*flight);
    return flight;
}

// The zero delay is raised to MINIMUM_DELAY in Do, so this flight still waits 0.1 s after its
// pop-in.
void CollectManager::Collect(const Engine::Sprite* sprite, Engine::Vec2 startPosition, Engine::Vec2 destPosition,
                             float scale, Collectable::Action callback, Sound::Sfx* sfx)
{
    if (Collectable* flight = Launch())
        flight->Do(sprite, startPosition, destPosition, scale, std::move(callback), 0, nullptr, sfx);
}

// No sound is passed; startCallback runs when the delay has run out, not at the time of this call.
void CollectManager::DelayedCollect(const Engine::Sprite* sprite, Engine::Vec2 startPosition, Engine::Vec2 destPosition,
                                    float scale, Collectable::Action finishCallback, float delay,
                                    Collectable::Action startCallback)
{
    if (Collectable* flight = Launch())
        flight->Do(sprite, startPosition, destPosition, scale, std::move(finishCallback), delay,
                   std::move(startCallback), nullptr);
}

void CollectManager::Collect(Engine::Object& go, Engine::Vec3 startPosition, Engine::Vec2 destPosition,
                             Collectable::ObjectCallback callback)
{
    if (Collectable* flight = Launch())
        flight->Do(go, startPosition, destPosition, std::move(callback));
}

void CollectManager::FastCollect(const Engine::Sprite* sprite, Engine::Vec2 startPosition, Engine::Vec2 destPosition)
{
    if (Collectable* flight = Launch())
        flight->DoFast(sprite, startPosition, destPosition);
}

} // namespace ZorvFrame
