/*
 * Takes resting collectibles off the board through a routine per basket. DoCollect picks the
 * baskets that are ready, lists them in s_collectableBaskers and starts each one; the callback
 * strikes a basket off when its routine ends, and IsBusy holds until the list is empty. The
 * routine guards its cell with the bursting flag from start to finish, and that same flag keeps
 * DoCollect from choosing the cell twice.
 */
#include "pieces/slots/CollectiblesBasket.h"

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "pieces/elements/BoardKinds.h"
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
    // Set after the base call, so that these values stand over whatever it assigns.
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
        // The piece must be at rest and its cell neither bursting nor locked in place. Of three
        // baskets, one empty, one under a falling collectible and one under a still one, only the
        // last collects.
        if (!piece || !Element::IsCollectibles(piece->GetType()) || piece->IsMoving() || slot->IsElementBrusting() ||
            !slot->IsMovable())
            continue;
        // Listed before the routine starts, so the callback finds the entry to erase however soon
        // it runs.
        s_collectableBaskers.emplace_back(*basket);
        any = true;
        basket->Collect([](CollectiblesBasket& done) { std::erase(s_collectableBaskers, &done); });
    }
    return any;
}

// The callback is moved into the routine's own parameter, which lives as long as the routine does,
// across its waits.
void CollectiblesBasket::Collect(std::function<void(CollectiblesBasket&)> callback)
{
    StartRoutine(CollectRoutine(std::move(callback)));
}

void CollectiblesBasket::CollectingAction()
{
    if (!m_artRenderer)
        return;
    Object& art = m_artRenderer->Owner();
    // Starting from a stopped, unscaled state keeps repeated bounces from adding up. The bounce
    // takes 0.6 s, slightly longer than the collectible's move.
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
    // A piece that is no Collection gives null here. The wait below then passes at once, nothing
    // is destroyed, and the flag and callback are still dealt with.
    auto* collection = dynamic_cast<Elements::Collection*>(slot->GetElement());
    m_collecting = collection;
    // Cleared before the collectible starts, since its callback is what sets it and a value left
    // from the last collection would end the wait early.
    m_isCollected = false;
    if (collection) {
        const Engine::Handle<CollectiblesBasket> self(*this);
        Engine::Tween(collection->Owner()).Move(Owner().Position(), COLLECT_DURATION).Ease(Engine::Ease::InQuad);
        collection->Collect([self] {
            if (CollectiblesBasket* basket = self.Get())
                basket->m_isCollected = true;
        });
    }
    // The collectible counts and scores itself as it ends its shrink.
    co_await Engine::Until([this] { return m_isCollected || !m_collecting; });

    // The wait also ends if the collectible disappears. Checking that it is alive and still on
    // this cell keeps another piece that has taken its place from being destroyed.
    if (Element* live = m_collecting.Get(); live && slot->GetElement() == live) {
        PropertyFx::Play(PropertyFx::Kind::Stars, Owner().Position(), {1, 0.9f, 0.5f, 1});
        slot->DestroyElement();
    }
    // Reached on both paths, so the cell is open again before the callback drops the basket from
    // the busy list.
    slot->SetIsElementBrusting(false);
    if (callback)
        callback(*this);
}

} // namespace ZorvKel3::Slots
