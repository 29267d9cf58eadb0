/*
 * Builds and resets a factory that answers a hit with a punch, a sparkle and a sound but reports
 * no change. Build lays out the art by name, OnCreate finds it again by the same names, and
 * Initialize clears leftover animation and hides the product marks.
 */
#include "pieces/slots/Factory.h"

#include "board/BoardSound.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "pieces/slots/PropertyFx.h"
#include "pieces/slots/Slot.h"

namespace ZorvKel3::Slots {

using Engine::Object;

namespace {

constexpr int DEPTH = -10;
// The product marks sit in a row along the factory's front.
constexpr float PRODUCT_SPACING = 0.38f;

} // namespace

void Factory::Build(Object& root)
{
    Object& art = Object::Create("Art", &root);
    art.SetLocalPosition(Engine::Vec3(0.75f, -0.75f, 0));
    PropertyFx::AddArt(art, "Body", "objects/factory", DEPTH, 0);
    for (int index = 0; index < MAX_PRODUCTS; ++index) {
        Engine::SpriteRenderer& mark =
            PropertyFx::AddArt(art, "Product" + std::to_string(index), "objects/factory_product", DEPTH, 1);
        // Subtracting 1.5 centres four marks: they land at -0.57, -0.19, 0.19 and 0.57. Another
        // MAX_PRODUCTS needs another middle value.
        mark.Owner().SetLocalPosition(
            Engine::Vec3((static_cast<float>(index) - 1.5f) * PRODUCT_SPACING, -1.05f, -0.01f));
    }
    root.AddComponent<Factory>();
}

void Factory::OnCreate()
{
    Property::OnCreate();
    m_art = Owner().Find("Art");
    for (int index = 0; index < MAX_PRODUCTS; ++index)
        m_productSprites[static_cast<size_t>(index)] = m_art ? m_art->Find("Product" + std::to_string(index)) : nullptr;
}

void Factory::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                         bool isInitiallySet)
{
    Property::Initialize(slot, type, intParam, extraParam, isInitiallySet);
    m_depth = DEPTH;
    m_missionType = MissionType::None;
    m_scoreAtDestory = SCORE;
    if (m_art) {
        // The punch is ended first, or it would overwrite the scale set next.
        Engine::Tweens::Kill(*m_art);
        m_art->SetLocalScale(1);
    }
    PrepareProducts();
}

void Factory::PrepareProducts()
{
    m_productCount = 0;
    m_isInProduction = false;
    for (Object* mark : m_productSprites) {
        if (mark)
            mark->SetActive(false);
    }
}

bool Factory::Burst(Slot* pivot, bool& isUpdated)
{
    isUpdated = false;
    // A new punch waits until the last one is over, so quick hits do not pile up on the scale.
    if (m_art && Engine::Tweens::Count(*m_art) == 0)
        Engine::Tween(*m_art).PunchScale(Engine::Vec3(0.05f), 0.25f, 8, 1);
    // The sparkle shows on the cell that was hit; without a pivot it falls back to the factory's
    // own cell.
    if (const Slot* hit = pivot ? pivot : m_slot)
        PropertyFx::Play(PropertyFx::Kind::Sparkle, hit->Position(), {0.9f, 0.8f, 0.6f, 1}, 0.7f);
    PlaySfx(&ContentsSetting::m_sfxPropertyExplosionHit);
    return false;
}

} // namespace ZorvKel3::Slots
