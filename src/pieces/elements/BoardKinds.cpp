/*
 * Gives the uncoloured pieces their own sounds, ghosts and mission counting around the base
 * Element. The Burst overrides play their effects and then return the base's result, save for a
 * layered piece with layers left. The UpdateMission overrides ask the base first and tell the
 * mission manager only if it agrees, so a refusal counts nothing.
 */
#include "pieces/elements/BoardKinds.h"

#include "board/BoardSound.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "pieces/slots/Slot.h"

namespace ZorvKel3::Elements {

using Engine::Tween;

namespace {

// Null when there is no manager; the callers test for that and skip the count.
MissionManager* Missions()
{
    return MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr;
}

// The jolt of a piece that breaks or peels.
void Crumble(Element& piece, float strength)
{
    Tween(piece.Body()).PunchScale(Engine::Vec3(strength), 0.25f, 10, 1);
}

} // namespace

bool Prop::Burst(int combo)
{
    PlaySfx(&ContentsSetting::m_sfxElementPropBurst);
    PlayGhost(0.4f);
    return Element::Burst(combo);
}

bool Prop::UpdateMission()
{
    if (!Element::UpdateMission())
        return false;
    if (MissionManager* missions = Missions())
        missions->Check(&Owner(), GetType(), Color());
    return true;
}

bool Obstacle::Burst(int combo)
{
    PlaySfx(&ContentsSetting::m_sfxElementObstacleBurst);
    PlayGhost(0.4f);
    return Element::Burst(combo);
}

bool Obstacle::UpdateMission()
{
    if (!Element::UpdateMission())
        return false;
    if (MissionManager* missions = Missions())
        missions->Check(&Owner(), MissionType::Obstacle);
    return true;
}

bool Destroyer::Burst(int combo)
{
    PlayGhost(0.3f);
    return Element::Burst(combo);
}

float Destroyer::DoSpawnAction()
{
    Engine::Object& object = Owner();
    const Engine::Vec3 at = object.Position();
    object.SetPosition(Engine::Vec3(at.x, at.y, at.z - 2.5f));
    Tween(object).Scale(2, 0.3f);
    // The same 0.3 s as the tween, so a caller that waits this long finds the scaling done.
    return 0.3f;
}

void Destroyer::OnFrame()
{
    Element::OnFrame();
    m_blinker.Update(Engine::Time::DeltaTime(), Renderer(), m_open, m_shut);
}

bool Collection::UpdateMission()
{
    if (!Element::UpdateMission())
        return false;
    if (MissionManager* missions = Missions())
        missions->Check(&Owner(), GetType(), Color());
    return true;
}

void Collection::Collect(std::function<void()> completeCallback)
{
    StartRoutine(CollectRoutine(std::move(completeCallback)));
}

// The callback is taken by value because the coroutine outlives the call to Collect; a reference
// could dangle after the first wait.
Engine::Routine Collection::CollectRoutine(std::function<void()> completeCallback)
{
    Tween(Body()).Scale(0, 0.5f).Ease(Engine::Ease::InBack);
    co_await Engine::Seconds(0.5f);
    SetVisible(false);
    // This kind cannot be burst, so its mission and score are counted here, once the shrinking is
    // over.
    UpdateMission();
    if (Playboard* board = Playboard::Instance())
        board->AddScore(GetBurstScore(1), GetSlot(), GetScoreColor());
    PlaySfx(&ContentsSetting::m_sfxElementCollectionFlying);
    if (completeCallback)
        completeCallback();
}

void Layered::Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color)
{
    Element::Initialize(slot, type, color);
    // The count comes from the sprite list, so SetLayeredSprites has to be called before this.
    // Three sprites give 3 layers and show index 2.
    m_curLayer = static_cast<int>(m_layeredSprites.size());
    SetSpriteLayer(m_curLayer - 1);
}

void Layered::SetSpriteLayer(int layer)
{
    if (layer < 0 || layer >= static_cast<int>(m_layeredSprites.size()) || !Renderer())
        return;
    Renderer()->SetSprite(m_layeredSprites[static_cast<size_t>(layer)]);
}

bool Layered::Burst(int combo)
{
    // Starting from 3, two hits leave 2 and then 1, showing index 1 and then 0; the third reaches
    // 0 and breaks the rock. With no sprites the count goes to -1 and the first hit breaks it.
    --m_curLayer;
    if (m_curLayer <= 0) {
        PlaySfx(&ContentsSetting::m_sfxElementLayeredBurst);
        PlayGhost(0.4f);
        return Element::Burst(combo);
    }
    // The layer that breaks off flies apart over the one beneath.
    PlayGhost(0.25f);
    SetSpriteLayer(m_curLayer - 1);
    Crumble(*this, 0.2f);
    PlaySfx(&ContentsSetting::m_sfxElementLayeredPeel);
    return true;
}

bool Layered::UpdateMission()
{
    // The layer test comes first, so while layers remain neither the base nor the missions are
    // asked.
    if (m_curLayer > 0 || !Element::UpdateMission())
        return false;
    if (MissionManager* missions = Missions())
        missions->Check(&Owner(), GetType(), Color());
    return true;
}

void Layered::Copy(const Element& source)
{
    // A source of another kind changes nothing. Just the layer count is copied; the sprite is
    // picked from this piece's own list.
    if (const auto* layered = dynamic_cast<const Layered*>(&source)) {
        m_curLayer = layered->m_curLayer;
        SetSpriteLayer(m_curLayer - 1);
    }
}

} // namespace ZorvKel3::Elements
