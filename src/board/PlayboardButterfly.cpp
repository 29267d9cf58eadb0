// Butterflies: the plain flight to one target, the flights that carry a line bomb's or a bomb's blast, the three
// flights of two butterflies, and the grid queries that their target choice asks.

#include "board/BoardSound.h"
#include "board/ButterflyManager.h"
#include "board/Playboard.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/elements/Butterfly.h"
#include "pieces/elements/LineBomb.h"
#include "pieces/elements/TimeBomb.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"

#include <algorithm>
#include <array>

namespace ZorvKel3 {

using Engine::Seconds;
using Piece = Elements::Element;
using Slots::Dir;
using Slots::Slot;

namespace {

// An effect template of the settings at the cell, `dz` units away from the viewer.
void PlayFx(const Engine::Template* prefab, const Slot* slot, float dz, float scale)
{
    // Settings without the prefab cost the effect, not the landing that plays it.
    if (!prefab || !slot)
        return;
    const Engine::Vec3 at = slot->Position();
    ZorvFrame::ObjectPoolManager::InstantiateVfx(prefab, Engine::Vec3(at.x, at.y, at.z + dz), scale);
}

template <class Member>
const Engine::Template* Fx(Member member)
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    return contents ? (contents->*member).Get() : nullptr;
}

const Engine::Template* ButterflyBurstFx(ElementColor color)
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    return contents ? contents->GetButterflyBustFxPrefab(color) : nullptr;
}

// The landing of a butterfly: it bursts its target, which may paint it.
void Strike(Slot* target, bool isFill)
{
    // `target` must not be null. While the mark is set, a choice that asks IsTargeted, such as the
    // bee's, passes the cell over, so it has to come off when the flight ends.
    target->SetIsTargeted(false);
    target->Burst(true, 0);
    if (isFill)
        target->Fill(0);
}

bool IsFree(const Slot* slot)
{
    return slot->IsPlaceable() && slot->IsPanelItemBrust();
}

} // namespace

// Launches the flight and leaves the burst to the landing callback. A cell that is null, empty or
// holds another kind of piece is ignored.
void Playboard::ActivateButterfly(Slot* butterflySlot)
{
    const auto* butterfly =
        butterflySlot ? dynamic_cast<const Elements::Butterfly*>(butterflySlot->GetElement()) : nullptr;
    if (!butterfly)
        return;
    // The piece goes back to its pool as its burst ends; its colour is taken now.
    const ElementColor color = butterfly->Color();
    const bool isFill = butterflySlot->IsExistProperty(PropertyType::Fill);
    PlaySfx(&ContentsSetting::m_sfxElementButterflyActivate);
    PlayFx(Fx(&ContentsSetting::m_fxCommonBombBurstPrefab), butterflySlot, 10, 1);
    // The landing comes later, so the callback carries copies of the colour and the paint flag and
    // refers to neither the piece nor its cell.
    ButterflyManager::Activate(*butterfly, [color, isFill](Slot* target) {
        PlayFx(ButterflyBurstFx(color), target, -10, 1);
        PlayFx(Fx(&ContentsSetting::m_fxCommonBombBurstPrefab), target, 10, 1);
        PlaySfx(&ContentsSetting::m_sfxElementButterflyBurst);
        Strike(target, isFill);
    });
}

// Consumes both swapped cells and sends butterflies from where the butterfly stood; `pairedType`
// decides what a landing sets off. Nothing is consumed unless both swapped pieces sit in cells and
// `butterflySlot` holds a butterfly.
void Playboard::ActivateMixedButterfly(Slot* butterflySlot, Type pairedType)
{
    Slot* first = m_swap1stElement ? m_swap1stElement->GetSlot() : nullptr;
    Slot* second = m_swap2ndElement ? m_swap2ndElement->GetSlot() : nullptr;
    const auto* butterfly =
        butterflySlot ? dynamic_cast<const Elements::Butterfly*>(butterflySlot->GetElement()) : nullptr;
    if (!first || !second || !butterfly)
        return;
    // Whichever swapped cell is not the butterfly's: if the butterfly came second, the partner is
    // the first.
    Slot* partnerSlot = first == butterflySlot ? second : first;
    const ElementColor color = butterfly->Color();
    // Colour and start point are copied before Combine, since the butterfly may be gone from its
    // cell after it.
    const Engine::Vec3 from = butterfly->Owner().Position();

    for (Slot* cell : {first, second}) {
        if (const Piece* piece = cell->GetElement())
            cell->AddScore(piece->ScoreAtDestory(), piece->GetScoreColor());
    }
    first->Combine(Type::None);
    second->Combine(Type::None);
    PlayFx(Fx(&ContentsSetting::m_fxCommonBombBurstPrefab), partnerSlot, 10, 1.5f);
    PlaySfx(&ContentsSetting::m_sfxElementLBombBurst);
    first->ApplyScore();
    second->ApplyScore();
    // The paint belongs to the cells, so it can still be asked after the pieces are consumed.
    // Paint under either one is carried by the flight.
    const bool isFill = first->IsExistProperty(PropertyType::Fill) || second->IsExistProperty(PropertyType::Fill);

    switch (pairedType) {
    case Type::HorLineBomb:
    case Type::VerLineBomb: {
        PlaySfx(&ContentsSetting::m_sfxElementButterflyActivate);
        const bool isVertical = pairedType == Type::VerLineBomb;
        // The callback looks the board up again at the landing instead of capturing this one,
        // since the flight may outlast it. Without a board the target is still struck, but no line
        // follows.
        ButterflyManager::Activate(from, color, [color, isVertical, isFill](Slot* target) {
            Strike(target, isFill);
            if (Playboard* board = Playboard::Instance())
                board->ActivateButterflyLineBurster(color, target, isVertical, isFill);
        });
        break;
    }
    case Type::Bomb:
        PlaySfx(&ContentsSetting::m_sfxElementButterflyActivate);
        ButterflyManager::Activate(from, color, [color, isFill](Slot* target) {
            Strike(target, isFill);
            if (Playboard* board = Playboard::Instance())
                board->ActivateButterflyBombImpl(color, target, isFill);
        });
        break;
    case Type::Butterfly:
        PlaySfx(&ContentsSetting::m_sfxElementButterflyActivate);
        // Two butterflies yield three flights from the same point. Each has a landing of its own
        // and bursts just its target.
        for (int flight = 0; flight < 3; ++flight) {
            ButterflyManager::Activate(from, color, [isFill](Slot* target) {
                PlaySfx(&ContentsSetting::m_sfxElementButterflyBurst);
                Strike(target, isFill);
            });
        }
        break;
    // For any other pairing the two cells are consumed and scored, but nothing flies.
    default:
        break;
    }
}

void Playboard::ActivateButterflyBombImpl(ElementColor color, Slot* targetSlot, bool isFill)
{
    if (targetSlot)
        StartRoutine(ButterflyBombRoutine(color, targetSlot, isFill));
}

// Follows a landing that has already struck the target. The blast is the plain bomb's, except that
// its paint flag was fixed when the butterfly took off instead of being read from the target cell.
Engine::Routine Playboard::ButterflyBombRoutine(ElementColor color, Slot* targetSlot, bool isFill)
{
    IncSpecialBursting();
    PlayFx(ButterflyBurstFx(color), targetSlot, -10, 1);
    PlaySfx(&ContentsSetting::m_sfxElementButterflyBurst);
    PlaySfx(&ContentsSetting::m_sfxElementNBombBurst);
    Shake(0.05f);
    co_await Seconds(0.1f);

    // The target itself is passed over in here if it is still bursting from the landing.
    BlastAround(targetSlot, isFill);
    co_await Seconds(0.3f);
    DecSpecialBursting();
}

void Playboard::ActivateButterflyLineBurster(ElementColor color, Slot* targetSlot, bool isVertical, bool isFill)
{
    if (targetSlot)
        StartRoutine(ButterflyLineRoutine(color, targetSlot, isVertical, isFill));
}

// Draws the line at the target first and sweeps the two arms 0.3 seconds later. The
// special-bursting count is held across both waits.
Engine::Routine Playboard::ButterflyLineRoutine(ElementColor color, Slot* targetSlot, bool isVertical, bool isFill)
{
    IncSpecialBursting();
    PlayFx(ButterflyBurstFx(color), targetSlot, -10, 1);
    PlaySfx(&ContentsSetting::m_sfxElementButterflyBurst);
    // Has to be set ahead of Burst, after which the piece may be back in its pool.
    if (Piece* piece = targetSlot->GetElement();
        piece && (piece->GetType() == Type::HorLineBomb || piece->GetType() == Type::VerLineBomb))
        piece->IgnoreTalent = true;
    targetSlot->SetIsTargeted(false);
    targetSlot->Burst(true, 0);
    PlaySfx(&ContentsSetting::m_sfxElementLBombBurst);
    PlayFx(Fx(isVertical ? &ContentsSetting::m_fxVLineBombBurstPrefab : &ContentsSetting::m_fxHLineBombBurstPrefab),
           targetSlot, -10, 1);
    co_await Seconds(0.3f);

    std::vector<Slot*> rainbows;
    // The arms start beside the target, which was burst above. The returned lines are dropped,
    // because this variant does not nudge the neighbours.
    for (const Dir dir : isVertical ? std::array{Dir::T, Dir::B} : std::array{Dir::L, Dir::R})
        ActivateLineBombImpl(targetSlot->Item(dir), static_cast<int>(dir), isFill, rainbows);
    ActivateReservedRainbows(rainbows);
    co_await Seconds(0.3f);
    DecSpecialBursting();
}

std::vector<Piece*> Playboard::FindElements(Type type) const
{
    std::vector<Piece*> found;
    for (const Slot* slot : m_slotList) {
        if (Piece* piece = slot->GetElement(); piece && piece->GetType() == type)
            found.push_back(piece);
    }
    return found;
}

// Stops at the first match in the order of the cell list; null means that no cell has the
// property.
Slots::Property* Playboard::FindProperty(PropertyType type) const
{
    for (const Slot* slot : m_slotList) {
        if (Slots::Property* property = slot->GetProperty(type))
            return property;
    }
    return nullptr;
}

std::vector<Slot*> Playboard::FindSlots(Type type) const
{
    std::vector<Slot*> found;
    for (Slot* slot : m_slotList) {
        if (const Piece* piece = slot->GetElement(); piece && piece->GetType() == type)
            found.push_back(slot);
    }
    return found;
}

// With no more than `count` matches they all come back in list order and nothing is drawn.
// Otherwise `count` distinct cells come back in random order: from five matches and a count of 2,
// the first is drawn out of five and the second out of four.
std::vector<Slot*> Playboard::FindRandomSlots(Type type, int count) const
{
    std::vector<Slot*> left = FindSlots(type);
    if (static_cast<int>(left.size()) <= count)
        return left;
    std::vector<Slot*> drawn;
    Engine::Random& random = Engine::Random::Game();
    while (static_cast<int>(drawn.size()) < count) {
        const auto at = left.begin() + random.Range(0, static_cast<int>(left.size()));
        // The pointer has to be copied out before erase, which invalidates `at`.
        drawn.push_back(*at);
        left.erase(at);
    }
    return drawn;
}

std::vector<Slot*> Playboard::GetObscuredElementSlots() const
{
    std::vector<Slot*> found;
    for (Slot* slot : m_slotList) {
        const Piece* piece = slot->GetElement();
        if (piece && piece->GetType() == Type::Obscured && IsFree(slot) && !slot->IsElementBrusting())
            found.push_back(slot);
    }
    return found;
}

// One cell can add several entries, since each of its managed properties is tested against
// `types`.
std::vector<Slots::Property*> Playboard::GetProperties(std::span<const PropertyType> types) const
{
    std::vector<Slots::Property*> found;
    for (const Slot* slot : m_slotList) {
        for (Slots::Property* property : slot->ManagedProperties()) {
            if (std::ranges::find(types, property->Type()) != types.end())
                found.push_back(property);
        }
    }
    return found;
}

// Serves upward searches only; another direction or a null base gives an empty list. The nearest
// cell comes first: a base in row 3 looks at rows 2, 1 and 0, and one in row 0 finds nothing. Gaps
// in the column are stepped over and do not end the search.
std::vector<Slot*> Playboard::GetBurstableProperties(const Slot* baseSlot, Dir dir) const
{
    std::vector<Slot*> found;
    if (!baseSlot || dir != Dir::T)
        return found;
    for (int row = baseSlot->Row() - 1; row >= 0; --row) {
        if (Slot* slot = GetSlot(baseSlot->Col(), row); slot && slot->IsBurstableProperty())
            found.push_back(slot);
    }
    return found;
}

std::vector<Slot*> Playboard::GetRandomNormalSlots(int count) const
{
    std::vector<Slot*> candidates;
    for (Slot* slot : m_slotList) {
        const Piece* piece = slot->GetElement();
        if (piece && piece->GetType() == Type::Normal && IsFree(slot) && !slot->IsElementMoving() &&
            !slot->IsElementBrusting())
            candidates.push_back(slot);
    }
    std::vector<Slot*> drawn;
    // The test on `count` also protects the cast below: a negative count would turn into a huge
    // size and select every candidate.
    if (candidates.empty() || count <= 0)
        return drawn;
    Engine::Random& random = Engine::Random::Game();
    // The cap is what lets the loop end. With four candidates and a count of 10, four are wanted;
    // ten distinct cells could never be drawn.
    const size_t wanted = std::min(static_cast<size_t>(count), candidates.size());
    while (drawn.size() < wanted) {
        Slot* slot = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
        // Candidates are not removed as they are drawn, so a repeat is thrown away and the loop
        // draws again.
        if (std::ranges::find(drawn, slot) == drawn.end())
            drawn.push_back(slot);
    }
    return drawn;
}

std::vector<Slot*> Playboard::GetDangerousTimebombSlots(int time) const
{
    std::vector<Slot*> found;
    for (Slot* slot : m_slotList) {
        const Piece* piece = slot->GetElement();
        if (!piece || piece->GetType() != Type::TimeBomb || slot->IsElementBrusting())
            continue;
        // The cast rests on the type test above. The limit is inclusive: a `time` of 3 takes in
        // bombs at 3 and below.
        if (static_cast<const Elements::TimeBomb*>(piece)->Time() <= time)
            found.push_back(slot);
    }
    return found;
}

// Returns all the cells that qualify, in list order, without a draw. Locked cells are included
// when `ignoreLocked` is true and left out when it is false.
std::vector<Slot*> Playboard::GetRandomKeySlots(bool ignoreLocked) const
{
    std::vector<Slot*> found;
    for (Slot* slot : m_slotList) {
        const Piece* piece = slot->GetElement();
        if (piece && piece->GetType() == Type::Key && slot->IsPlaceable() && !slot->IsPanelItemBrust() &&
            !slot->IsElementMoving() && !slot->IsElementBrusting() && (ignoreLocked || !slot->IsLocked()))
            found.push_back(slot);
    }
    return found;
}

} // namespace ZorvKel3
