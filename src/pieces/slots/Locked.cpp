/*
 * Sends keys to locks and opens them as the keys land. Each lock keeps two counts: m_lockedCount
 * falls when a key sets off, m_intParam when it arrives, and while a level runs the difference is
 * the keys in the air. DoUnlock offers a burst key to the locks, BurstWithKey launches a flight,
 * and the end of that flight calls Unlock. Each flight remembers the generation it started in, so
 * one left over from an ended level changes neither the shared count nor a lock.
 */
#include "pieces/slots/Locked.h"

#include "board/BoardSound.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/Tween.h"
#include "pieces/PieceTemplates.h"
#include "pieces/elements/Element.h"
#include "pieces/elements/Key.h"
#include "pieces/slots/BoardProperties.h"
#include "pieces/slots/PropertyFx.h"
#include "pieces/slots/Slot.h"
#include "pieces/slots/SlotManager.h"

namespace ZorvKel3::Slots {

using Engine::Object;

namespace {

constexpr int DEPTH = -60;
const Engine::Color GOLD{1, 0.84f, 0.3f, 1};

// The key's copy that flies to a lock; the flight counts itself out when it lands, whatever became of the lock.
void FlyKey(const Elements::Element& key, Locked& lock)
{
    // The flight is an object of its own with the key's sprite, so it does not need the key once
    // it is launched.
    Object& flight = Object::Create("KeyFlight");
    auto& renderer = flight.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSortingLayer(PieceTemplates::COVER_LAYER + 5);
    if (const Engine::SpriteRenderer* art = key.Renderer())
        PropertyFx::ShowArt(renderer, art->Sprite());
    const Engine::Vec3 from = key.Owner().Position();
    const Engine::Vec3 to = lock.Owner().Position();
    flight.SetPosition(Engine::Vec3(from.x, from.y, from.z - 3));
    const Engine::Handle<Locked> target(lock);
    const Engine::Handle<Object> self(flight);
    const int generation = Locked::Generation();
    Engine::Tween(flight)
        .Jump(Engine::Vec3(to.x, to.y, to.z - 3), 1.5f, 1, Locked::KEY_FLIGHT_DURATION)
        .Ease(Engine::Ease::InOutQuad)
        .OnComplete([target, self, generation] {
            // The count drops before Unlock runs, so whatever Unlock sets off already sees this
            // flight as landed.
            Locked::CountOut(generation);
            // The handle covers a lock that is gone; the generation covers a lock that still
            // exists although its level was reset during the flight.
            if (Locked* live = target.Get(); live && generation == Locked::Generation())
                live->Unlock();
            if (Object* object = self.Get())
                object->Destroy();
        });
    Engine::Tween(flight).PunchScale(Engine::Vec3(0.3f), Locked::KEY_FLIGHT_DURATION, 4, 0.5f);
}

} // namespace

void Locked::Build(Object& root)
{
    auto& renderer = root.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSortingLayer(PieceTemplates::COVER_LAYER);
    // A depth of -60 becomes order 60, and the number takes 61 to lie over the lock.
    renderer.SetOrderInLayer(-DEPTH);
    Object& count = Object::Create("Count", &root);
    count.SetLocalPosition(Engine::Vec3(0.42f, -0.45f, -0.01f));
    auto& text = count.AddComponent<Engine::TextRenderer>();
    Engine::TextStyle style;
    style.size = 40;
    style.minSize = 30;
    style.outlineWidth = 6;
    style.outlineColor = {0.45f, 0.3f, 0.05f, 1};
    style.wrap = false;
    text.SetStyle(style);
    text.SetSortingLayer(PieceTemplates::COVER_LAYER);
    text.SetOrderInLayer(-DEPTH + 1);
    root.AddComponent<Locked>();
}

void Locked::OnCreate()
{
    Property::OnCreate();
    m_artRenderer = Owner().GetComponent<Engine::SpriteRenderer>();
    Object* count = Owner().Find("Count");
    m_layerText = count ? count->GetComponent<Engine::TextRenderer>() : nullptr;
}

void Locked::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam, bool isInitiallySet)
{
    Property::Initialize(slot, type, intParam, extraParam, isInitiallySet);
    m_depth = DEPTH;
    m_missionType = MissionType::Locked;
    // Both counts start from the same number: a lock of 3 shows 3 and accepts three keys.
    // UpdateLayer reads m_intParam, so it has to follow the base call.
    m_lockedCount = intParam;
    Owner().SetLocalScale(1);
    UpdateLayer();
}

bool Locked::Burst(Slot* /*pivot*/, bool& isUpdated)
{
    isUpdated = false;
    return true;
}

bool Locked::UpdateMission()
{
    // While keys are still due the base method is not called at all, so a lock counts for its
    // mission only once it is open.
    return m_intParam <= 0 && Property::UpdateMission();
}

void Locked::UpdateLayer()
{
    if (m_artRenderer && m_intParam > 0)
        PropertyFx::ShowArt(*m_artRenderer,
                            PieceTemplates::PropertySprite(PropertyType::Locked, m_intParam, ElementColor::None));
    if (m_layerText)
        m_layerText->SetText(m_intParam > 0 ? std::to_string(m_intParam) : std::string());
}

void Locked::DoUnlock(const Elements::Element& key)
{
    const std::vector<Locked*> locks = PropertiesOnBoard<Locked>(PropertyType::Locked);
    for (auto it = locks.rbegin(); it != locks.rend(); ++it) {
        // With locks that need 1 and 2 keys, the first key starts two flights and the second key
        // just one, to the lock that still waits.
        if ((*it)->BurstWithKey(key))
            ++s_flying;
    }
}

bool Locked::BurstWithKey(const Elements::Element& key)
{
    if (m_lockedCount <= 0)
        return false;
    // Taken off at launch, not at landing. If two keys burst together at a lock of 1, the first
    // brings this to 0 and the second is turned away, though the lock still shows 1.
    --m_lockedCount;
    PlaySfx(&ContentsSetting::m_sfxKeyFlying);
    FlyKey(key, *this);
    return true;
}

void Locked::Unlock()
{
    --m_intParam;
    UpdateLayer();
    PropertyFx::Play(PropertyFx::Kind::Sparkle, Owner().Position(), GOLD);
    Engine::Tween(Owner()).PunchScale(Engine::Vec3(0.15f), 0.3f, 8, 1);
    if (m_intParam > 0) {
        PlaySfx(&ContentsSetting::m_sfxKeyUnlock);
        return;
    }
    PlaySfx(&ContentsSetting::m_sfxKeyUnlockCompleted);
    PropertyFx::Play(PropertyFx::Kind::Stars, Owner().Position(), GOLD);
    // This must come after the count reaches 0, or the check in UpdateMission would stop it, and
    // before the property is destroyed.
    UpdateMission();
    SlotManager::Unregister(*this);
    if (Slot* slot = m_slot) {
        // The piece is free now, so its cell is marked for a match check. After DestroyProperty no
        // member is touched, as this object may be gone.
        slot->SetIsMatchingCheck(true);
        slot->DestroyProperty(this);
    }
    Elements::Key::Clear();
}

} // namespace ZorvKel3::Slots
