// The bee's blast: it swells, fires a shot at each of up to three plain pieces, which turn into bombs where the
// shots land, and then sets them off one after another.

#include "board/Playboard.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/effects/Projectile.h"
#include "pieces/elements/BoardKinds.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"

#include <algorithm>
#include <vector>

namespace ZorvKel3 {

using Engine::Seconds;
using Slots::Slot;

namespace {

// Up to `count` distinct cells, at random, that hold a plain piece.
std::vector<Slot*> RandomNormalSlots(const std::vector<Slot*>& slots, int count)
{
    std::vector<Slot*> candidates;
    for (Slot* slot : slots) {
        if (const Elements::Element* piece = slot->GetElement();
            piece && piece->GetType() == Type::Normal && !slot->IsElementBrusting() && !slot->IsTargeted())
            candidates.push_back(slot);
    }
    std::vector<Slot*> chosen;
    Engine::Random& random = Engine::Random::Game();
    // Ends when the candidates run out, so the result can be shorter than `count` or empty.
    // Erasing each drawn cell keeps the choice distinct.
    while (!candidates.empty() && static_cast<int>(chosen.size()) < count) {
        const auto at = candidates.begin() + random.Range(0, static_cast<int>(candidates.size()));
        chosen.push_back(*at);
        candidates.erase(at);
    }
    return chosen;
}

} // namespace

void Playboard::ActivateDestroyer(Slot* pivot, std::function<void(int)> completeCallback, bool isCombined)
{
    if (pivot)
        StartRoutine(DestroyerRoutine(pivot, std::move(completeCallback), isCombined));
}

// `pivot` must not be null. The special-bursting count stays up from the entrance until the last
// bomb has been set off, and the callback runs before it is lowered.
Engine::Routine Playboard::DestroyerRoutine(Slot* pivot, std::function<void(int)> completeCallback, bool isCombined)
{
    IncSpecialBursting();
    if (isCombined) {
        const Elements::Element* second = m_swap2ndElement;
        Slot* partner = second ? second->GetSlot() : nullptr;
        // The bee may be either of the swapped pieces. If it sits in the second one's cell, the
        // partner is the first.
        if (partner == pivot && m_swap1stElement)
            partner = m_swap1stElement->GetSlot();
        if (partner && partner != pivot)
            partner->Burst(true, 0);
        co_await Seconds(0.1f);
    }
    const Engine::Template* projectile = nullptr;
    Engine::Vec3 from = pivot->Position();
    // If the cell holds no such piece, `projectile` stays null: there is no entrance to wait for,
    // and each target is changed at once, without a shot.
    if (auto* bee = dynamic_cast<Elements::Destroyer*>(pivot->GetElement())) {
        projectile = bee->ProjectilePrefab();
        from = bee->Owner().Position();
        const float entrance = bee->DoSpawnAction();
        co_await Seconds(entrance);
    }

    const bool fill = pivot->IsExistProperty(PropertyType::Fill);
    // Chosen after the waits, so the draw goes by what the cells hold at the moment of firing.
    const std::vector<Slot*> targets = RandomNormalSlots(m_slotList, 3);
    // Shared with the landings, which may come after a level has ended and the routine is gone.
    auto pending = std::make_shared<int>(static_cast<int>(targets.size()));
    for (Slot* target : targets) {
        Engine::Handle<Slot> cell(*target);
        auto land = [cell, fill, pending] {
            // Counted before the cell is looked up, so that a landing on a vanished cell still
            // lets the waiting loop end.
            --*pending;
            Slot* slot = cell.Get();
            if (!slot)
                return;
            slot->ChangeElement(Type::Bomb, ElementColor::Random, true);
            // Marks the new bomb as taken, so that BlastAround and the draw above leave it alone
            // until its turn comes.
            slot->SetIsElementBrusting(true);
            if (fill)
                slot->Fill(0);
        };
        auto* shot =
            projectile ? ZorvFrame::ObjectPoolManager::InstantiateWithPool<Effects::Projectile>(projectile) : nullptr;
        if (shot)
            shot->Fire(
                from, target, [land](Slot* /*slot*/) { land(); }, false);
        else
            land();
        co_await Seconds(0.02f);
    }
    // Holds the routine until every shot has landed. With no targets the count starts at zero and
    // the loop is skipped.
    while (*pending > 0)
        co_await Engine::NextFrame();
    co_await Seconds(0.5f);

    for (Slot* target : targets) {
        // The mark from the landing comes off just before the burst. Going one by one lets each
        // blast start 0.1 seconds after the last.
        target->SetIsElementBrusting(false);
        target->Burst(true, 0);
        co_await Seconds(0.1f);
    }
    if (completeCallback)
        completeCallback(0);
    DecSpecialBursting();
}

} // namespace ZorvKel3
