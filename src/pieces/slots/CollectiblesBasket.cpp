#include "pieces/slots/CollectiblesBasket.h"

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/BoardProperties.h"
#include "pieces/slots/PropertyFx.h"

#include <algorithm>
#include <cmath>

namespace ZorvKel3::Slots {

using Elements::Element;
using Engine::Object;

namespace {

constexpr int DEPTH = 470;

} // namespace

void CollectiblesBasket::Build(Object& root)
{
    PropertyFx::AddArt(root, "Art", "cells/collectibles_basket", DEPTH);
    root.AddComponent<CollectiblesBasket>();
}

void CollectiblesBasket::OnCreate()
{
    Property::OnCreate();
    Object* art = Owner().Find("Art");
    m_artRenderer = art ? art->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

void CollectiblesBasket::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                                    bool isInitiallySet)
{
    Property::Initialize(slot, type, intParam, extraParam, isInitiallySet);
    m_depth = DEPTH;
    m_missionType = MissionType::None;
    Owner().SetLocalScale(1);
    // The cell turns the basket toward where its pieces come from.
    if (m_artRenderer)
        m_artRenderer->Owner().SetLocalScale(1);
}

bool CollectiblesBasket::DoCollect()
{
    s_collectableBaskers.clear();
    bool any = false;
    for (CollectiblesBasket* basket : PropertiesOnBoard<CollectiblesBasket>(PropertyType::CollectiblesBasket)) {
        Slot* slot = basket->m_slot;
        const Element* piece = slot ? slot->GetElement() : nullptr;
        if (!piece || !Element::IsCollectibles(piece->GetType()) || piece->IsMoving() || slot->IsElementBrusting() ||
            !slot->IsMovable())
            continue;
        s_collectableBaskers.emplace_back(*basket);
        any = true;
        basket->Collect([](CollectiblesBasket& done) { std::erase(s_collectableBaskers, &done); });
    }
    return any;
}

void CollectiblesBasket::Collect(std::function<void(CollectiblesBasket&)> callback)
{
    StartRoutine(CollectRoutine(std::move(callback)));
}

void CollectiblesBasket::CollectingAction()
{
    if (!m_artRenderer)
        return;
    Object& art = m_artRenderer->Owner();
    Engine::Tweens::Kill(art);
    art.SetLocalScale(1);
    Engine::Tween(art)
        .Sequence()
        .Append(Engine::Tween(art).Scale(1.2f, 0.2f).Ease(Engine::Ease::OutBack))
        .AppendInterval(0.2f)
        .Append(Engine::Tween(art).Scale(1, 0.2f).Ease(Engine::Ease::InBack));
}

// The collectible shrinks into the basket, counts, and the cell lets go of it.
Engine::Routine CollectiblesBasket::CollectRoutine(std::function<void(CollectiblesBasket&)> callback)
{
    CollectingAction();
    Slot* slot = m_slot;
    slot->SetIsElementBrusting(true);
    Element* piece = slot->GetElement();
    const Engine::Handle<Element> target(piece);
    if (piece) {
        Object& object = piece->Owner();
        Engine::Tweens::Kill(object);
        Engine::Tween(object).Scale(0, COLLECT_DURATION).Ease(Engine::Ease::InBack);
        Engine::Tween(object).Move(Owner().Position(), COLLECT_DURATION).Ease(Engine::Ease::InQuad);
    }
    co_await Engine::Seconds(COLLECT_DURATION);

    if (Element* live = target.Get(); live && slot->GetElement() == live) {
        PlaySfx(&ContentsSetting::m_sfxElementCollectionFlying);
        PropertyFx::Play(PropertyFx::Kind::Stars, Owner().Position(), {1, 0.9f, 0.5f, 1});
        slot->AddScore(live->ScoreAtDestory(), live->GetScoreColor());
        live->UpdateMission();
        slot->DestroyElement();
        slot->ApplyScore();
    }
    slot->SetIsElementBrusting(false);
    if (callback)
        callback(*this);
}

} // namespace ZorvKel3::Slots
