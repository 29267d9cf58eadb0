/*
 * Moves pooled shots to their cells and tracks them in one static list; a second component flies a
 * shrinking sprite by tweens alone. Fire builds a curve for x and one for y, enables the component
 * and registers it. OnFrame follows the curves, then disables the component and calls OnHit. The
 * list entry outlives the hit by half a second, until the release runs, unless Recall empties the
 * list sooner.
 */
#include "pieces/effects/Projectile.h"

#include "content/ContentsSetting.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Slot.h"

#include <algorithm>

namespace ZorvKel3::Effects {

void Projectile::OnCreate()
{
    if (!m_trailRenderer)
        m_trailRenderer = Owner().GetComponentInChildren<Engine::TrailRenderer>(true);
    // Stays disabled until Fire has built the curves that OnFrame follows.
    SetEnabled(false);
}

void Projectile::Register(Projectile* projectile)
{
    if (std::find(s_activatedList.begin(), s_activatedList.end(), projectile) == s_activatedList.end())
        s_activatedList.push_back(projectile);
}

void Projectile::Unregister(Projectile* projectile)
{
    std::erase(s_activatedList, projectile);
}

void Projectile::Fire(Engine::Vec3 startPosition, Slots::Slot* targetSlot, Callback callback, bool usingElementColor)
{
    m_targetSlot = targetSlot;
    m_callback = std::move(callback);
    Owner().SetPosition({startPosition.x, startPosition.y, startPosition.z - 10});
    Owner().SetLocalScale(1);
    if (Engine::TrailRenderer* trail = m_trailRenderer.Get()) {
        // Cleared after the move, so a reused trail draws no streak from its last place to the new
        // start.
        trail->Clear();
        if (usingElementColor) {
            const Elements::Element* piece = targetSlot ? targetSlot->GetElement() : nullptr;
            const ContentsSetting* contents = ContentsSetting::Instance();
            trail->SetColor(piece && contents ? contents->GetElementColor(piece->Color()) : Engine::Color::WHITE);
        }
    }
    m_elapsedTime = 0;
    m_destPosition = targetSlot ? targetSlot->Position() : Owner().Position();

    // The pool keeps its instances under a group at the origin, so local and world places agree here.
    const Engine::Vec3 from = Owner().LocalPosition();
    const float rise = Engine::Random::Game().Range(-2.0f, 0.5f);
    // Curve time runs at half speed, so 0.5 on it is one second. The last key of x falls at 0.8 s;
    // y passes its rise, between -2 and 0.5 from the start, at 0.4 s and reaches the target at 1
    // s.
    m_curveX = Engine::Curve({{0, from.x}, {0.4f, m_destPosition.x}});
    m_curveY = Engine::Curve({{0, from.y}, {0.2f, from.y + rise}, {CURVES_END, m_destPosition.y}});
    m_distCovered = 0;
    m_speed = 0.5f;
    SetEnabled(true);
    Register(this);
}

void Projectile::OnFrame()
{
    m_elapsedTime += Engine::Time::DeltaTime();
    // Tests the value of the frame before: a step from 0.49 to 0.51 still places the shot, and the
    // hit comes a frame later.
    if (m_distCovered < CURVES_END) {
        m_distCovered = m_elapsedTime * m_speed;
        const Engine::Vec3 at = Owner().LocalPosition();
        Owner().SetLocalPosition({m_curveX.Evaluate(m_distCovered), m_curveY.Evaluate(m_distCovered), at.z});
        return;
    }
    SetEnabled(false);
    OnHit();
}

void Projectile::OnHit()
{
    Callback callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback)
        callback(m_targetSlot);
    Invoke(
        0.5f,
        [this] {
            Unregister(this);
            ZorvFrame::ObjectPoolManager::DestroyWithPool(&Owner());
        },
        RELEASE);
}

void Projectile::Recall()
{
    const std::vector<Projectile*> flying = s_activatedList;
    s_activatedList.clear();
    for (Projectile* projectile : flying) {
        // A shot that has landed is still waiting for its release; left pending, that would give
        // the same object to the pool a second time.
        projectile->CancelInvoke(RELEASE);
        projectile->m_callback = nullptr;
        projectile->SetEnabled(false);
        ZorvFrame::ObjectPoolManager::DestroyWithPool(&projectile->Owner());
    }
}

void SlimerFood::OnCreate()
{
    m_renderer = Owner().GetComponentInChildren<Engine::SpriteRenderer>(true);
}

void SlimerFood::Do(Engine::Vec3 spawnPosition, Engine::Vec3 targetPosition, const Engine::Sprite* sprite)
{
    if (m_renderer)
        m_renderer->SetSprite(sprite);
    Owner().SetLocalScale(1);
    Owner().SetPosition(spawnPosition);
    // Up to 2 units take the minimum of 0.3 s; 4 units take 0.6 s.
    const float duration = Duration(glm::distance(spawnPosition, targetPosition));
    Engine::Tweens::Kill(Owner());
    Engine::Tween(Owner()).Scale(0.5f, duration);
    Engine::Tween(Owner()).Move(targetPosition, duration).Ease(Engine::Ease::OutQuad).OnComplete([this] {
        ZorvFrame::ObjectPoolManager::DestroyWithPool(&Owner());
    });
}

} // namespace ZorvKel3::Effects
