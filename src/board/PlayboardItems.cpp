// The booster items on the board: taking aim (the board darkens around it and covers the cells an item cannot
// touch), striking the chosen cell with the single burster or a line burster, and flying a booster special from the
// item bar onto a random plain piece. The play HUD owns the items and their stock; it calls these.

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "content/EventMessenger.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Slot.h"

#include <algorithm>
#include <utility>

namespace ZorvKel3 {

using Engine::Seconds;
using Engine::Tween;
using Slots::Dir;
using Slots::Slot;

namespace {

// Two flows run here. An aimed item is armed with its callbacks, waits for SelectItemTarget, and
// then runs ActivateItem, which strikes, moves the board to ApplyChange and disarms everything
// through ResetItemMode. A booster needs no aim: its routine picks a random cell, flies a show
// piece there and changes the cell's own piece on arrival. Both lean on the brusting mark to keep
// a cell out of other choices while an effect is under way, and the bursters hold the
// special-bursting count for as long as they run.
constexpr float OVERLAY_ALPHA = 0.7f;
constexpr float OVERLAY_FADE = 0.3f;

// Takes a pointer to a settings member, so callers name the effect and the settings lookup stays
// here; without settings the result is null.
const Engine::Template* Fx(PrefabLink ContentsSetting::*member)
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    return contents ? (contents->*member).Get() : nullptr;
}

void ShowFx(PrefabLink ContentsSetting::*member, const Slot* slot, float scale)
{
    const Engine::Vec3 at = slot->Position();
    ZorvFrame::ObjectPoolManager::InstantiateVfx(Fx(member), {at.x, at.y, at.z - 10}, scale);
}

// The cells that may take a booster special: still, unhurt plain pieces, mystery pieces and colour-changing pieces.
std::vector<Slot*> NormalElementSlots(const std::vector<Slot*>& slots)
{
    std::vector<Slot*> found;
    for (Slot* slot : slots) {
        // A cell whose piece is already marked brusting is passed over, so a second booster does
        // not pick the cell that another is still flying to.
        const Elements::Element* piece = slot->GetElement();
        if (!piece || piece->IsMoving() || slot->IsBursting() || slot->IsElementBrusting() || !slot->IsPlaceable())
            continue;
        const Type type = piece->GetType();
        if (type == Type::Normal || type == Type::Obscured || type == Type::Changeable)
            found.push_back(slot);
    }
    return found;
}

} // namespace

// Shared arming step of the three public modes. It replaces whatever item and callbacks were armed
// before, without calling them. ResetItemMode is the counterpart that ends the concentration mode
// begun here.
void Playboard::ReserveItem(ItemType itemType, ItemTargetedCallback selectedCallback,
                            ItemActivatedCallback activatedCallback)
{
    m_reservedItem = itemType;
    m_onItemTargetedCallback = std::move(selectedCallback);
    m_onItemActivatedCallback = std::move(activatedCallback);
    m_touchState = ZorvKel3::TouchState::ItemUse;
    EventMessenger::Broadcast(Message::StartConcentrationMode);
}

void Playboard::SetItemMode(ItemType itemType, ItemTargetedCallback selectedCallback,
                            ItemActivatedCallback activatedCallback)
{
    ReserveItem(itemType, std::move(selectedCallback), std::move(activatedCallback));
    BuildGuides();
    // A fade-out left by ResetItemMode may still be running, and its end switches the overlay off.
    // It has to go before the overlay is shown again.
    Engine::Tweens::Kill(*m_underRenderer);
    m_underRenderer->Owner().SetActive(true);
    m_underRenderer->SetColor(Engine::Color{0, 0, 0, 0});
    Tween(*m_underRenderer).Fade(OVERLAY_ALPHA, OVERLAY_FADE);
    for (Slot* slot : m_slotList) {
        // An empty cell, a burstable piece or a burstable property makes a cell usable, but a lock
        // overrides all three and the cell is covered.
        const bool usable = slot->IsEmptyProperty() || slot->HasBurstableElement() || slot->IsBurstableProperty();
        if (slot->IsLocked() || !usable)
            slot->ActivateCover(true);
    }
}

// Arms the item without guides, overlay or covers, so the board keeps its normal look while the
// touch state is already ItemUse.
void Playboard::SetItemUnlockMode(ItemType itemType, ItemTargetedCallback selectedCallback,
                                  ItemActivatedCallback activatedCallback)
{
    ReserveItem(itemType, std::move(selectedCallback), std::move(activatedCallback));
}

void Playboard::PrepareItemMode(ItemType itemType, ItemTargetedCallback selectedCallback,
                                ItemActivatedCallback activatedCallback)
{
    ReserveItem(itemType, std::move(selectedCallback), std::move(activatedCallback));
}

void Playboard::ResetItemMode()
{
    // The overlay is active only if SetItemMode raised it; the other two modes leave nothing to
    // fade. It stays active until the fade ends, since switching it off at once would cut the fade
    // short.
    if (m_underRenderer && m_underRenderer->Owner().ActiveSelf()) {
        Engine::Tweens::Kill(*m_underRenderer);
        Engine::SpriteRenderer* under = m_underRenderer;
        Tween(*under).Fade(0, OVERLAY_FADE).OnComplete([under] { under->Owner().SetActive(false); });
    }
    m_isItemActivated = false;
    m_touchState = ZorvKel3::TouchState::Switching;
    m_reservedItem = ItemType::None;
    m_onItemTargetedCallback = nullptr;
    m_onItemActivatedCallback = nullptr;
    for (Slot* slot : m_slotList)
        slot->ActivateCover(false);
    EventMessenger::Broadcast(Message::EndConcentrationMode);
}

void Playboard::SelectItemTarget(Slot* slot)
{
    // The activated flag stays set until ResetItemMode, so a second tap during the strike is
    // ignored. A tutorial lets the tap through even with no item reserved; ActivateItem then plays
    // its general effects and the shake but strikes nothing.
    if (!slot || m_isItemActivated || (m_reservedItem == ItemType::None && !m_curTutorial))
        return;
    m_isItemActivated = true;
    StartRoutine(ActivateItem(slot, m_reservedItem));
}

// The item takes aim at the cell, strikes it, and the turn goes on as after a match, without spending a move.
Engine::Routine Playboard::ActivateItem(Slot* targetSlot, ItemType itemType)
{
    // The callback is copied first, so it outlives a reset of the member that it may itself set
    // off.
    if (ItemTargetedCallback targeted = m_onItemTargetedCallback)
        targeted(targetSlot);
    ShowFx(&ContentsSetting::m_fxItemUsingActivate, targetSlot, 1);
    switch (itemType) {
    case ItemType::HorLineBurster:
        PlaySfx(&ContentsSetting::m_sfxItemHorLineBursterReady);
        break;
    case ItemType::VerLineBurster:
        PlaySfx(&ContentsSetting::m_sfxItemVerLineBursterReady);
        break;
    case ItemType::SingleBurster:
        PlaySfx(&ContentsSetting::m_sfxItemSingleBursterReady);
        break;
    default:
        break;
    }
    co_await Seconds(0.5f);

    ShowFx(&ContentsSetting::m_fxItemUsingBurst, targetSlot, 1.5f);
    switch (itemType) {
    case ItemType::HorLineBurster:
        PlaySfx(&ContentsSetting::m_sfxItemHorLineBurster);
        break;
    case ItemType::VerLineBurster:
        PlaySfx(&ContentsSetting::m_sfxItemVerLineBurster);
        break;
    case ItemType::SingleBurster:
        PlaySfx(&ContentsSetting::m_sfxItemSingleBurster);
        break;
    default:
        break;
    }
    Shake(0.1f);
    switch (itemType) {
    case ItemType::HorLineBurster:
        co_await LineBurster(targetSlot, false);
        break;
    case ItemType::VerLineBurster:
        co_await LineBurster(targetSlot, true);
        break;
    case ItemType::SingleBurster:
        co_await SingleBurster(targetSlot);
        break;
    default:
        break;
    }

    // The strike has been awaited in full by now. The callback must run before the reset, which
    // clears both the callback and the reserved item passed to it.
    SetState(PlayState::ApplyChange);
    if (ItemActivatedCallback activated = m_onItemActivatedCallback)
        activated(m_reservedItem);
    ResetItemMode();
}

Engine::Routine Playboard::SingleBurster(Slot* slot)
{
    // The count is raised before the burst and lowered only after the wait, so the board reads as
    // bursting for the whole 0.15 seconds. Each raise needs its matching lower.
    IncSpecialBursting();
    slot->Burst(true, 0);
    co_await Seconds(0.15f);
    DecSpecialBursting();
}

// A line blast through the cell: the cell first, then its line both ways, without the push of a line bomb.
Engine::Routine Playboard::LineBurster(Slot* slot, bool vertical)
{
    IncSpecialBursting();
    Elements::Element* piece = slot->GetElement();
    ElementColor color = piece ? piece->Color() : ElementColor::None;
    // The burst effect needs a real colour, so a cell with no piece, or a piece without a fixed
    // colour, gets a random one.
    if (color == ElementColor::None || color == ElementColor::Random)
        color = SpawnManager::GetRandomColor();
    // A line bomb struck by the burster does not fire its own line as well.
    if (piece && (piece->GetType() == Type::HorLineBomb || piece->GetType() == Type::VerLineBomb))
        piece->IgnoreTalent = true;
    // Marks the cell for the 0.3 seconds between the two bursts, which keeps it from being a match
    // pivot or a booster target meanwhile.
    slot->SetIsElementBrusting(true);
    slot->Burst(true, 0);
    PlaySfx(&ContentsSetting::m_sfxElementLBombBurst);
    Elements::Element::PlayElementBurstFx(
        Fx(vertical ? &ContentsSetting::m_fxVLineBombBurstPrefab : &ContentsSetting::m_fxHLineBombBurstPrefab), slot,
        color);
    co_await Seconds(0.3f);

    // Fill is read once from the struck cell and handed to both arms. Each arm starts at the
    // neighbour, as the cell itself has already been burst.
    const bool fill = slot->IsExistProperty(PropertyType::Fill);
    std::vector<Slot*> rainbows;
    for (const Dir dir : vertical ? std::array{Dir::T, Dir::B} : std::array{Dir::L, Dir::R})
        ActivateLineBombImpl(slot->Item(dir), static_cast<int>(dir), fill, rainbows);
    slot->SetIsElementBrusting(false);
    slot->Burst(true, 0);
    // Rainbows met by either arm are gathered in one list and set off together, after both arms
    // and the cell are done.
    ActivateReservedRainbows(rainbows);
    co_await Seconds(0.3f);
    DecSpecialBursting();
}

void Playboard::DeployBoosterItem(Engine::Vec3 startPosition, ItemType itemType, float delay)
{
    DeployBoosterItem(startPosition, ItemDef::ITEM2ELEMENT(itemType), delay);
}

void Playboard::DeployBoosterItem(Engine::Vec3 startPosition, ZorvKel3::Type elementType, float delay)
{
    StartRoutine(DeployBoosterRoutine(startPosition, elementType, delay));
}

// The special rises from the item bar, swells with a turn, and glides onto its cell, where it takes the piece's place.
Engine::Routine Playboard::DeployBoosterRoutine(Engine::Vec3 startPosition, ZorvKel3::Type elementType, float delay)
{
    // Switching is blocked from before the delay, so the player cannot swap pieces between the
    // call and the landing. The early exit has to lift the block as well.
    m_isSwitchable = false;
    co_await Seconds(delay);

    // Candidates are gathered after the delay, so the choice reflects the board at take-off and
    // not at the call.
    std::vector<Slot*> candidates = NormalElementSlots(m_slotList);
    if (candidates.empty()) {
        m_isSwitchable = true;
        co_return;
    }
    Engine::Random& random = Engine::Random::Game();
    // Shuffles from the back, swapping each place with one at or before it: with three candidates,
    // index 2 swaps with 0 to 2, then index 1 with 0 or 1. The empty check above is essential,
    // since size() - 1 on an empty list would wrap to a huge index.
    for (size_t index = candidates.size() - 1; index > 0; --index)
        std::swap(candidates[index], candidates[static_cast<size_t>(random.Range(0, static_cast<int>(index) + 1))]);
    Slot* slot = candidates.front();
    const Elements::Element* current = slot->GetElement();
    // Read once here and used twice: for the flying piece now and for the piece placed 1.1 seconds
    // later, so both have the same colour.
    const ElementColor color = current ? current->Color() : ElementColor::Random;
    Elements::Element* flying = slot->InstantiateElement(elementType, color);
    m_boosterInFlight = flying;
    // Set with no wait since the candidates were gathered, so no other routine can claim the cell
    // in between.
    slot->SetIsElementBrusting(true);
    if (flying) {
        Engine::Object& body = flying->Owner();
        body.SetPosition({startPosition.x, startPosition.y, startPosition.z - 10});
        flying->ResetAction();
        Tween(body).Scale(1.5f, 0.35f).Ease(Engine::Ease::OutBack);
        Tween(body).LocalRotate(body.LocalRotation() + 360, 0.35f);
    }
    PlaySfx(&ContentsSetting::m_sfxItemBoosterSpawn);
    co_await Seconds(0.35f);

    if (flying) {
        const Engine::Vec3 at = slot->Position();
        Tween(flying->Owner()).Scale(1, 0.75f).Ease(Engine::Ease::InOutBack);
        Tween(flying->Owner()).Move({at.x, at.y, at.z - 10}, 0.75f);
    }
    co_await Seconds(0.75f);

    slot->SetIsElementBrusting(false);
    // Makes the cell eligible as a pivot, so the next match search looks at the new special.
    slot->SetIsMatchingCheck(true);
    slot->ChangeElement(elementType, color, true);
    m_boosterInFlight = nullptr;
    if (flying)
        flying->Destroy();
    m_isSwitchable = true;
}

void Playboard::RecallBooster()
{
    if (Elements::Element* flying = std::exchange(m_boosterInFlight, nullptr))
        flying->Destroy();
}

} // namespace ZorvKel3
