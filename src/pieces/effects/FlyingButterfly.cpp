/*
 * Flies a pooled butterfly along a curved path and reports the cell it reaches. Activate resets
 * what an earlier flight left behind, lays the path and starts the trail; OnFrame then advances
 * the distance travelled and moves the body until the path runs out. A flight ends in OnHit, which
 * calls back, or in Invalidate, which does not; both clear m_isActivated and hand the object to
 * the pool.
 */
#include "pieces/effects/FlyingButterfly.h"

#include "board/ButterflyManager.h"
#include "content/ContentsSetting.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/slots/Slot.h"

#include <algorithm>

namespace ZorvKel3::Effects {

namespace {

// The wings beat this many times a second.
constexpr float FLAPS_PER_SECOND = 9;

Engine::Vec3 Scattered(Engine::Vec3 around)
{
    Engine::Random& random = Engine::Random::Game();
    const int dx = random.Range(-3, 3);
    const int dy = random.Range(-3, 3);
    return {around.x + static_cast<float>(dx), around.y + static_cast<float>(dy), 0};
}

} // namespace

void FlyingButterfly::SetBody(Engine::Object& body, Engine::SpriteRenderer& renderer,
                              std::array<const Engine::Sprite*, 6> sprites,
                              std::array<const Engine::Sprite*, 6> flapSprites)
{
    m_bodyTransform = &body;
    m_spriteRenderer = &renderer;
    m_bodySprites = sprites;
    m_flapSprites = flapSprites;
}

void FlyingButterfly::SetTrail(Engine::ParticleSystem& trail)
{
    m_trailEffect = &trail;
}

void FlyingButterfly::OnCreate()
{
    m_isActivated = false;
    StopTrail();
}

void FlyingButterfly::Activate(Engine::Vec3 position, ElementColor color, Slots::Slot* target, Callback callback)
{
    m_isActivated = true;
    m_targetSlot = target;
    m_callback = std::move(callback);
    if (target)
        target->SetIsTargeted(true);
    // Colours count from 1 and the sprite arrays from 0: colour 3 gives index 2. Anything outside
    // 1 to 6 is clamped to the nearer end, so the lookups stay in bounds.
    m_colorIndex = std::clamp(static_cast<int>(color) - 1, 0, 5);
    if (m_bodyTransform)
        m_bodyTransform->SetPosition(position);
    if (m_spriteRenderer) {
        // Invalidate leaves the renderer faded, perhaps with its tween still running; a reused
        // butterfly needs both undone to be seen.
        Engine::Tweens::Kill(*m_spriteRenderer);
        m_spriteRenderer->SetSprite(m_bodySprites[static_cast<size_t>(m_colorIndex)]);
        m_spriteRenderer->SetColor(Engine::Color::WHITE);
    }
    m_flapTime = 0;

    const Engine::Vec3 end = target ? target->Position() : position;
    m_wayPoints.clear();
    m_wayPoints.push_back(position);
    m_wayPoints.push_back(Scattered(position));
    m_wayPoints.push_back(Scattered(position));
    m_wayPoints.push_back(Scattered(end));
    m_wayPoints.push_back(Scattered(end));
    m_wayPoints.emplace_back(end.x, end.y, 0);
    m_path.SetWaypoints(m_wayPoints);
    m_dstTrabelled = 0;

    if (Engine::ParticleSystem* trail = m_trailEffect.Get()) {
        // StopTrail switched emission off, so it has to come back on before the trail plays.
        trail->SetEmissionEnabled(true);
        if (const ContentsSetting* contents = ContentsSetting::Instance())
            trail->SetStartColor(contents->GetElementColor(color));
        trail->Clear();
        trail->Play();
    }
}

void FlyingButterfly::OnFrame()
{
    if (!m_isActivated)
        return;
    // Capped at the path's length: the body stops exactly at the end and the arrival test below
    // holds. At speed 16 a frame of 0.05 s adds 0.8 units.
    m_dstTrabelled = std::min(m_dstTrabelled + m_speed * Engine::Time::DeltaTime(), m_path.Length());
    if (m_bodyTransform) {
        const Engine::Vec3 at = m_path.PointAtDistance(m_dstTrabelled);
        m_bodyTransform->SetPosition({at.x, at.y, -15});
        // The art faces up, so the path's heading less a quarter turn points it along its flight.
        m_bodyTransform->SetRotation(m_path.AngleAtDistance(m_dstTrabelled) - 90);
    }
    m_flapTime += Engine::Time::DeltaTime();
    if (m_spriteRenderer) {
        // Each beat has two halves, so the sprite changes 18 times a second. At 0.1 s the product
        // is 1.8, cut to 1, and the flap sprite shows; at 0.12 s it is 2.16, cut to 2, and the
        // body sprite is back.
        const bool open = static_cast<int>(m_flapTime * FLAPS_PER_SECOND * 2) % 2 == 0;
        const auto& sprites = open ? m_bodySprites : m_flapSprites;
        if (const Engine::Sprite* sprite = sprites[static_cast<size_t>(m_colorIndex)])
            m_spriteRenderer->SetSprite(sprite);
    }
    if (m_dstTrabelled >= m_path.Length())
        OnHit();
}

void FlyingButterfly::OnHit()
{
    m_isActivated = false;
    ButterflyManager::Unregister(this);
    // The callback may start another flight from this pool; it runs on values it has taken, not on this object.
    Callback callback = std::move(m_callback);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    m_callback = nullptr;
    if (callback)
        callback(m_targetSlot);
    StopTrail();
    ZorvFrame::ObjectPoolManager::DestroyWithPool(&Owner());
}

void FlyingButterfly::Invalidate()
{
    m_isActivated = false;
    m_callback = nullptr;
    StopTrail();
    if (m_spriteRenderer)
        Engine::Tween(*m_spriteRenderer).Fade(0, 0.5f);
    // The delay equals the fade's length, so the object goes back once it has become transparent.
    Invoke(0.5f, [this] { ZorvFrame::ObjectPoolManager::DestroyWithPool(&Owner()); });
}

void FlyingButterfly::StopTrail()
{
    if (Engine::ParticleSystem* trail = m_trailEffect.Get()) {
        trail->SetEmissionEnabled(false);
        trail->Clear();
    }
}

} // namespace ZorvKel3::Effects
