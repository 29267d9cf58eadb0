/*
 * Picks the board cell that a butterfly flies to and keeps track of the flights in the air.
 * Activate asks GetValidTarget, which collects candidates by urgency, takes out earlier targets,
 * draws one at random and remembers it; a pooled flight then takes over the target and the
 * callback. The board, the chosen targets and the live flights are shared between calls, and
 * InitTargets has to run to make chosen cells free again. IsBusy tells whether a flight is left,
 * and Invalidate calls them off.
 */
#include "board/ButterflyManager.h"

#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/effects/EffectTemplates.h"
#include "pieces/effects/FlyingButterfly.h"
#include "pieces/elements/Butterfly.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"

#include <algorithm>
#include <array>

namespace ZorvKel3 {

using Slots::Slot;
using ZorvFrame::ObjectPoolManager;

namespace {

using T = ZorvKel3::Type;

// The flight that the settings name, or the board's own.
const Engine::Template* FlightTemplate()
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    const Engine::Template* prefab = contents ? contents->m_fxButterflyPrefab.Get() : nullptr;
    return prefab ? prefab : Effects::EffectTemplates::Butterfly();
}

bool IsExplosion(PropertyType type)
{
    // Relies on the four explosion kinds having consecutive values.
    return type >= PropertyType::Explosion1 && type <= PropertyType::Explosion4;
}

// A property's cell is a candidate unless a property burst is under way there, nothing of it can be burst, or its
// explosions are all spent down to their last layer.
bool PassesPropertyFilter(const Slot& slot)
{
    if (slot.IsBursting() || !slot.IsBurstableProperty())
        return false;
    bool hasExplosion = false;
    bool burstableExplosion = false;
    for (const Slots::Property* property : slot.ManagedProperties()) {
        if (!IsExplosion(property->Type()))
            continue;
        hasExplosion = true;
        // One explosion with layers to spare is enough: values of 1 and 2 keep the cell in, while
        // 1 and 1 rule it out.
        burstableExplosion |= property->IntParam() > 1;
    }
    return !hasExplosion || burstableExplosion;
}

int CountProperties(const Slot& slot, PropertyType type)
{
    int count = 0;
    for (const Slots::Property* property : slot.ManagedProperties()) {
        // The explosion mission stands for all four explosion kinds.
        if (property->Type() == type || (type == PropertyType::Explosion1 && IsExplosion(property->Type())))
            ++count;
    }
    return count;
}

void AddPropertyCells(const Playboard& board, PropertyType type, bool skipLocked, std::vector<Slot*>& candidates)
{
    for (Slot* slot : board.SlotList()) {
        const int count = CountProperties(*slot, type);
        if (count == 0 || !PassesPropertyFilter(*slot) || (skipLocked && slot->IsLocked()))
            continue;
        // A cell goes in once per matching property, which weights the draw: with two in one cell
        // and one in another, the first has two chances in three.
        candidates.insert(candidates.end(), static_cast<size_t>(count), slot);
    }
}

// The collectibles of a kind find their way to a basket: its cell, what lies above it in its column, or the basket
// itself once for each collectible of the kind in that column.
void AddBasketCells(Playboard& board, T kind, std::vector<Slot*>& candidates)
{
    const std::vector<Elements::Element*> pieces = board.FindElements(kind);
    if (pieces.empty())
        return;
    std::vector<Slot*> baskets;
    for (Slot* slot : board.SlotList()) {
        if (slot->IsExistProperty(PropertyType::CollectiblesBasket))
            baskets.push_back(slot);
    }
    for (Slot* basket : baskets) {
        if (PassesPropertyFilter(*basket) && !basket->IsLocked())
            candidates.push_back(basket);
    }
    // The caller shares one list between the kinds, so entries from an earlier kind also end the
    // search here.
    if (!candidates.empty())
        return;
    for (Slot* basket : baskets) {
        if (basket->IsLocked())
            continue;
        const std::vector<Slot*> above = board.GetBurstableProperties(basket, Slots::Dir::T);
        candidates.insert(candidates.end(), above.begin(), above.end());
    }
    if (!candidates.empty())
        return;
    for (Slot* basket : baskets) {
        if (basket->IsLocked() || !basket->HasBurstableElement())
            continue;
        for (const Elements::Element* piece : pieces) {
            if (piece->GetSlot() && piece->GetSlot()->Col() == basket->Col())
                candidates.push_back(basket);
        }
    }
}

Slot* Draw(const std::vector<Slot*>& candidates)
{
    if (candidates.empty())
        return nullptr;
    // A lone candidate takes no random number, so the game's random sequence does not move on.
    if (candidates.size() == 1)
        return candidates.front();
    return candidates[static_cast<size_t>(Engine::Random::Game().Range(0, static_cast<int>(candidates.size())))];
}

} // namespace

// Forgets the chosen targets, but keeps the flights that are still alive; just the handles of
// vanished ones go.
void ButterflyManager::InitTargets(Playboard& board)
{
    s_board = &board;
    s_butterflyTargets.clear();
    std::erase_if(s_activatedList,
                  [](const Engine::Handle<Effects::FlyingButterfly>& flight) { return !flight.Get(); });
}

bool ButterflyManager::Activate(const Elements::Butterfly& butterfly, Hit callback)
{
    return Activate(butterfly.Owner().Position(), butterfly.Color(), std::move(callback));
}

// Returns false, without running the callback, when no target is found. Otherwise the target is
// already registered before the flight is made, so the next butterfly takes it into account.
bool ButterflyManager::Activate(Engine::Vec3 position, ElementColor color, Hit callback)
{
    Slot* target = GetValidTarget();
    if (!target)
        return false;
    auto* flight = ObjectPoolManager::InstantiateWithPool<Effects::FlyingButterfly>(FlightTemplate(), position);
    // Without a flight object the hit happens at once. Nothing is registered, so IsBusy does not
    // wait for it.
    if (!flight) {
        callback(target);
        return true;
    }
    flight->Activate(position, color, target, std::move(callback));
    Register(flight);
    return true;
}

// Goes down a ladder and stops at the first step that yields a cell: time bombs, then keys and the
// missions' properties, then the missions' pieces, then obstacles. Without a mission manager the
// mission parts are left out. A cell may be listed several times, which raises its chance.
std::vector<Slot*> ButterflyManager::Candidates(Playboard& board)
{
    MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr;

    std::vector<Slot*> candidates = board.GetDangerousTimebombSlots(5);
    // Earlier targets are taken out already at this step; otherwise bombs that butterflies are on
    // their way to would keep hiding the steps below.
    VerifyOverlappedTargets(candidates);
    if (!candidates.empty())
        return candidates;

    candidates = board.GetRandomKeySlots(false);
    if (missions) {
        for (const PropertyType type : missions->GetPropertyTypes())
            AddPropertyCells(board, type, true, candidates);
    }
    if (!candidates.empty())
        return candidates;

    if (missions) {
        const std::vector<ElementColor> colors = missions->GetElementColors();
        for (const T kind : missions->GetElementTypes()) {
            if (Elements::Element::IsCollectibles(kind)) {
                AddBasketCells(board, kind, candidates);
                continue;
            }
            for (Elements::Element* piece : board.FindElements(kind)) {
                // Normal pieces count just in the colours that the missions ask for; other kinds
                // count in whatever colour.
                if (kind == T::Normal && std::ranges::find(colors, piece->Color()) == colors.end())
                    continue;
                candidates.push_back(piece->GetSlot());
            }
        }
    }
    if (!candidates.empty())
        return candidates;

    static constexpr std::array OBSTACLES{PropertyType::Breeding, PropertyType::Cage, PropertyType::Ice,
                                          PropertyType::Tower, PropertyType::Wafer_floor};
    for (Slot* slot : board.SlotList()) {
        if (!PassesPropertyFilter(*slot))
            continue;
        // A cell with two of these kinds, such as Ice inside a Cage, is listed twice.
        for (const PropertyType type : OBSTACLES) {
            if (slot->IsExistProperty(type))
                candidates.push_back(slot);
        }
    }
    return candidates;
}

Slot* ButterflyManager::GetValidTarget()
{
    Playboard* board = s_board.Get();
    if (!board)
        board = Playboard::Instance();
    if (!board)
        return nullptr;
    std::vector<Slot*> candidates = Candidates(*board);
    if (candidates.empty())
        candidates = board->GetRandomNormalSlots(10);
    VerifyOverlappedTargets(candidates);
    // When earlier targets use up the whole list, normal cells are drawn instead of trying the
    // next step of the ladder. If these are taken too, the result is null and Activate returns
    // false.
    if (candidates.empty()) {
        candidates = board->GetRandomNormalSlots(10);
        VerifyOverlappedTargets(candidates);
    }
    Slot* target = Draw(candidates);
    if (target)
        RegisterTarget(target);
    return target;
}

void ButterflyManager::RegisterTarget(Slot* target)
{
    s_butterflyTargets.push_back(target);
}

// Removes one entry per earlier target, not the cell as such. A cell listed three times and aimed
// at once keeps two entries, so a cell with several layers of work can draw several butterflies.
void ButterflyManager::VerifyOverlappedTargets(std::vector<Slot*>& candidates)
{
    for (const Slot* targeted : s_butterflyTargets) {
        if (const auto found = std::ranges::find(candidates, targeted); found != candidates.end())
            candidates.erase(found);
    }
}

void ButterflyManager::Register(Effects::FlyingButterfly* flight)
{
    if (flight)
        s_activatedList.emplace_back(flight);
}

void ButterflyManager::Unregister(Effects::FlyingButterfly* flight)
{
    std::erase_if(s_activatedList,
                  [flight](const Engine::Handle<Effects::FlyingButterfly>& other) { return other.Get() == flight; });
}

bool ButterflyManager::IsBusy()
{
    // A flight whose world has gone is no longer in the air.
    std::erase_if(s_activatedList,
                  [](const Engine::Handle<Effects::FlyingButterfly>& flight) { return !flight.Get(); });
    return !s_activatedList.empty();
}

void ButterflyManager::Invalidate()
{
    // The list is moved out before the loop, so that a flight that unregisters itself while it is
    // called off does not change the list being walked.
    const std::vector<Engine::Handle<Effects::FlyingButterfly>> flights = std::move(s_activatedList);
    s_activatedList.clear();
    for (const Engine::Handle<Effects::FlyingButterfly>& handle : flights) {
        // The target is asked for before the flight is invalidated. The cell stays among the
        // chosen targets until InitTargets clears them.
        if (Effects::FlyingButterfly* flight = handle.Get()) {
            // The cell is free again: no butterfly will land on it.
            if (Slot* target = flight->TargetSlot())
                target->SetIsTargeted(false);
            flight->Invalidate();
        }
    }
}

} // namespace ZorvKel3
