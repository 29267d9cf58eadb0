/*
 * Runs the play HUD as a listener on the game's message bus: opening subscribes a handler for each
 * board event, and closing or destruction takes them off again. Most handlers carry no data; they
 * read the board or the mission manager afresh and pass the result to labels, the gauge or a
 * tween. Item presses go the other way, from an entry through the HUD to the board, whose callback
 * then charges the player's stock. Elements that disappear stay active until their tween ends, so
 * their active flag also tells whether there is still something to hide.
 */
#include "flow/screens/UIPlay.h"

#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "content/EventMessenger.h"
#include "content/Player.h"
#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "flow/scenes/MainScene.h"
#include "flow/widgets/ItemInfo.h"
#include "flow/widgets/MissionInfo.h"
#include "flow/widgets/ScoreGauge.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/UIManager.h"
#include "services/ADManager.h"
#include "services/SystemConfigure.h"

#include <algorithm>

namespace ZorvKel3 {

using Engine::Ease;
using Engine::Tween;
using ZorvFrame::TextTable;
using ZorvFrame::UI::UIManager;

namespace {

const bool REGISTERED = Engine::RegisterNode<UIPlay>("UIPlay");

// Where the combo counter waits, off to the right, and slides in from.
constexpr float COMBO_AWAY_X = 320;

// May be null, so each handler that needs the board tests it before use.
Playboard* Board()
{
    return Playboard::Instance();
}

// Null when no manager exists; callers take that as a level without missions to show.
MissionManager* Missions()
{
    return MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr;
}

} // namespace

// The names must match those in the layout data. The character anchor may stay null, which is why
// OnActivateExcitedNoti tests it before making it jump.
void UIPlay::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Ref("pauseButton", m_pauseButton);
    binder.Ref("coverObjects", m_coverObjects, false);
    binder.Ref("bottomAnchor", m_bottomAnchor);
    binder.Ref("levelText", m_levelText);
    binder.Ref("movesText", m_movesText);
    binder.Ref("scoreGauge", m_scoreGauge);
    binder.Ref("missionInfos", m_missionInfos);
    binder.Ref("excitedAnchor", m_excitedAnchor);
    binder.Ref("excitedText", m_excitedText);
    binder.Field("excitedTexts", m_excitedTexts);
    binder.Ref("comboAnchor", m_comboAnchor);
    binder.Ref("comboText", m_comboText);
    binder.Ref("movesWarningIndicator", m_movesWarningIndicator);
    binder.Ref("skipGroup", m_skipGroup);
    binder.Ref("skipIndicator", m_skipIndicator);
    binder.Ref("skipButton", m_skipButton);
    binder.Ref("characterAnchor", m_characterAnchor, false);
    binder.Ref("itemGroup", m_itemGroup);
    binder.Handler("OnPause", &UIPlay::OnPause);
    binder.Handler("OnSkip", &UIPlay::OnSkip);
}

// The item entries are collected once, here, and their press callbacks capture this HUD. They sit
// below its own item group, and later calls reach them through the collected list.
void UIPlay::OnCreate()
{
    UILayer::OnCreate();
    m_itemGroup->GetComponentsInChildren(m_itemInfos, true);
    for (ItemInfo* item : m_itemInfos)
        item->OnPressed = [this](ItemInfo& pressed) { OnUseItem(pressed); };
}

// Puts the cheer and the combo counter into the hidden poses their entrance tweens start from:
// scale 0 for the cheer, 320 to the right for the counter.
void UIPlay::OnFirstFrame()
{
    UILayer::OnFirstFrame();
    m_excitedAnchor->SetActive(false);
    m_excitedAnchor->SetLocalScale(0);
    m_comboAnchor->SetActive(false);
    m_comboAnchor->SetLocalPosition({COMBO_AWAY_X, 0, 0});
}

// One list serves both directions, so a message added here is also removed on close. Removal
// builds a new Listener from the same object and method, so it depends on listeners being matched
// by those two and not by identity.
void UIPlay::ListenAll(bool listen)
{
    const auto hook = [listen](Message message, Listener listener) {
        if (listen)
            EventMessenger::AddListener(message, std::move(listener));
        else
            EventMessenger::RemoveListener(message, listener);
    };
    hook(Message::LevelLoad, Listener(this, &UIPlay::OnLevelLoaded));
    hook(Message::InactivateGuide, Listener(this, &UIPlay::OnInactivateGuide));
    hook(Message::PrepareMission, Listener(this, &UIPlay::OnPrepareMission));
    hook(Message::OpenPlayGuide, Listener(this, &UIPlay::OnOpenGuide));
    hook(Message::BeginSwitching, Listener(this, &UIPlay::OnBeginSwitching));
    hook(Message::EndSwitching, Listener(this, &UIPlay::OnEndSwitching));
    hook(Message::MovesWarning, Listener(this, &UIPlay::OnMovesWarning));
    hook(Message::UpdateMoves, Listener(this, &UIPlay::OnUpdateMoves));
    hook(Message::UpdateScore, Listener(this, &UIPlay::OnUpdateScore));
    hook(Message::ActivateCombo, Listener(this, &UIPlay::OnActivateCombo));
    hook(Message::InactivateCombo, Listener(this, &UIPlay::OnInactivateCombo));
    hook(Message::ActivateExcitedNoti, Listener(this, &UIPlay::OnActivateExcitedNoti));
    hook(Message::MissionCompleted, Listener(this, &UIPlay::OnMissionCompleted));
    hook(Message::EnableSkip, Listener(this, &UIPlay::OnEableSkip));
    hook(Message::StopWrapup, Listener(this, &UIPlay::OnStopWrapup));
    hook(Message::LevelClear, Listener(this, &UIPlay::OnLevelClear));
    hook(Message::LevelFailed, Listener(this, &UIPlay::OnLevelFailed));
}

void UIPlay::OnOpen()
{
    UILayer::OnOpen();
    // Room for the banner row unless advertisements are off.
    if (auto* rect = m_bottomAnchor->GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition({0, MainScene::IsNoAds() ? 20.0f : 180.0f});
    // Paired with the removal in OnClose, so a HUD that is reopened for the next level hears each
    // message once.
    ListenAll(true);
    m_pauseButton->SetInteractable(false);
    m_skipGroup->SetActive(false);
    m_movesWarningIndicator->SetActive(false);
    for (Engine::Object* cover : m_coverObjects)
        cover->SetActive(false);
    // Entries stay hidden until OnPrepareMission knows how many the level needs.
    for (MissionInfo* entry : m_missionInfos)
        entry->Owner().SetActive(false);
    PrepareItems();
}

// Brings the item bar back to its hidden start, both on opening and on each level load. The scale
// returns to 1 because HideItemGroup leaves it at 0, and clearing the flag lets the next
// OnOpenGuide play the entrance again.
void UIPlay::PrepareItems()
{
    m_pauseButton->SetInteractable(false);
    m_itemGroup->SetActive(false);
    m_itemGroup->SetLocalScale(1);
    IsActivatedItemGroup = false;
}

// Shrinks the item bar and switches it off only when the tween ends, since an inactive group would
// vanish at once. IsActivatedItemGroup stays set, so a later guide in the same level does not
// bring the bar back; PrepareItems has to run first.
void UIPlay::HideItemGroup()
{
    if (!m_itemGroup->ActiveSelf())
        return;
    // The callback captures the group itself and not this HUD, so it needs nothing from the HUD
    // when it runs.
    Engine::Object* group = m_itemGroup;
    Tween(*group).Scale(0, 0.25f).Ease(Ease::InBack).OnComplete([group] { group->SetActive(false); });
}

// Returns null when no entry has the type; OnActivatedItem then charges the item as an ordinary
// one.
ItemInfo* UIPlay::FindItemInfo(ItemType itemType) const
{
    for (ItemInfo* item : m_itemInfos) {
        if (item->Type() == itemType)
            return item;
    }
    return nullptr;
}

// Only entries whose SetInteractable returns true are highlighted.
void UIPlay::SetItemButtons(bool interactable)
{
    for (ItemInfo* item : m_itemInfos) {
        if (item->SetInteractable(interactable))
            item->DoHighlight();
    }
}

// Handles a press in a fixed order: cancel a waiting item, refuse while the board is busy, refuse
// a locked item, refuse an empty stock, then arm the board. Nothing is charged here; that waits
// for OnActivatedItem.
void UIPlay::OnUseItem(ItemInfo& itemInfo)
{
    Playboard* board = Board();
    if (!board)
        return;
    // A second press on the item that waits for its target puts it back.
    if (board->IsItemMode() && board->ReservedItem() == itemInfo.Type() && !board->IsItemActivated()) {
        board->ResetItemMode();
        SetItemButtons(true);
        return;
    }
    // Has to follow the cancel branch, because it turns away every press in item mode and would
    // otherwise swallow the second press that puts an item back.
    if (!board->IsSwitchable() || board->IsSwitching() || board->IsItemMode() || board->IsItemActivated())
        return;
    const ItemDef* item = itemInfo.Item();
    if (!itemInfo.IsUnlock()) {
        UIManager::MessageIndirect("noti",
                                   TextTable::FormattedLocalize("unlock_level_noti", item ? item->m_requiredLevel : 0));
        return;
    }
    // An entry in infinity mode skips the stock check, just as OnActivatedItem skips its charge.
    if (!itemInfo.IsInfinityMode && Player::GetItemCount(itemInfo.Type()) <= 0) {
        UIManager::MessageIndirect("noti", TextTable::Localize("item_none_left"));
        return;
    }
    // The buttons come back through the cancel branch above or with the next OnBeginSwitching.
    SetItemButtons(false);
    // The board keeps the callback until the item is used, by which time the HUD may be gone; the
    // handle then yields null and the call is dropped.
    Engine::Handle<UIPlay> self(*this);
    board->SetItemMode(
        itemInfo.Type(), [](Slots::Slot*) {},
        [self](ItemType used) {
            if (UIPlay* hud = self.Get())
                hud->OnActivatedItem(used);
        });
}

// Runs from the board's callback, so an item put back before that costs nothing. The count is
// lowered and saved before the broadcast, so listeners that read it see the new value.
void UIPlay::OnActivatedItem(ItemType itemType)
{
    const ItemInfo* entry = FindItemInfo(itemType);
    if (entry && entry->IsInfinityMode)
        return;
    Player::ConsumeItem(itemType, 1);
    Player::Save();
    EventMessenger::Broadcast(Message::UpdateAssets);
}

void UIPlay::OnClose()
{
    if (ZorvFrame::Ads::ADManager::IsValidInstance())
        ZorvFrame::Ads::ADManager::Instance()->HideBanner();
    ListenAll(false);
    UILayer::OnClose();
}

// A HUD that goes with its scene while open still leaves the bus.
void UIPlay::OnDestroyed()
{
    // After an ordinary close this is a second removal, so taking off a listener that is already
    // gone must do no harm.
    ListenAll(false);
    UILayer::OnDestroyed();
}

bool UIPlay::Back()
{
    // During play the back key pauses, and never offers to quit.
    if (m_pauseButton->Interactable())
        OnPause();
    // The result is the same when the pause button is disabled: the key is then used up without
    // any effect.
    return true;
}

void UIPlay::OnPause()
{
    // The check keeps the button and the back key from stacking two pause popups.
    if (UIManager::IsValidInstance() && !UIManager::Instance()->IsOpen("Pause"))
        UIManager::Instance()->Open("Pause");
}

// Affects the pause button alone; the item buttons are switched separately by SetItemButtons.
void UIPlay::SetInteractable(bool interactable)
{
    m_pauseButton->SetInteractable(interactable);
}

// The resets come before the board test, so leftovers of the previous level disappear even when
// there is no board to read from.
void UIPlay::OnLevelLoaded()
{
    PrepareItems();
    m_skipGroup->SetActive(false);
    m_movesWarningIndicator->SetActive(false);
    const Playboard* board = Board();
    if (!board)
        return;
    m_levelText->SetText(Engine::FormatComposite("{0} {1:n0}", TextTable::Localize("level"), board->CurLevel()));
    m_scoreGauge->Prepare(*board);
    if (ZorvFrame::Ads::ADManager::IsValidInstance())
        ZorvFrame::Ads::ADManager::Instance()->ShowBanner();
}

void UIPlay::OnInactivateGuide()
{
    for (Engine::Object* cover : m_coverObjects)
        cover->SetActive(false);
}

// Pairs entries with missions by index and hides the rest: with four entries and two missions,
// entries 0 and 1 are filled and 2 and 3 go off. Without a manager the count is 0 and all are
// hidden. Missions beyond the last entry are not shown.
void UIPlay::OnPrepareMission()
{
    const MissionManager* missions = Missions();
    const int count = missions ? missions->Count() : 0;
    for (size_t index = 0; index < m_missionInfos.size(); ++index) {
        const bool shown = static_cast<int>(index) < count;
        m_missionInfos[index]->Owner().SetActive(shown);
        if (shown)
            m_missionInfos[index]->SetInfo(missions->Item(static_cast<int>(index)), static_cast<int>(index));
    }
    OnUpdateMoves();
}

// The mission counts fly in with their pieces; each entry follows its own count and pulses as it changes.
void UIPlay::OnLateFrame()
{
    const MissionManager* missions = Missions();
    if (!missions)
        return;
    for (size_t index = 0; index < m_missionInfos.size() && static_cast<int>(index) < missions->Count(); ++index) {
        MissionInfo* entry = m_missionInfos[index];
        if (!entry->Owner().ActiveSelf() || !entry->UpdateMission(missions->Item(static_cast<int>(index))))
            continue;
        Engine::Object& object = entry->Owner();
        // Counts can change faster than a pulse lasts, so the running one is ended first;
        // otherwise two tweens would pull at the same scale.
        Engine::Tweens::Kill(object, true);
        Tween(object).Scale(1.2f, 0.1f).OnComplete([&object] { Tween(object).Scale(1, 0.05f); });
    }
}

// The item bar pops in on the first guide after PrepareItems; later guides find the flag set and
// merely disable the pause button until OnBeginSwitching.
void UIPlay::OnOpenGuide()
{
    if (!IsActivatedItemGroup) {
        IsActivatedItemGroup = true;
        m_itemGroup->SetActive(true);
        m_itemGroup->SetLocalScale(0);
        Tween(*m_itemGroup).Scale(1, 0.25f).Ease(Ease::OutBack);
    }
    SetInteractable(false);
}

// Opens the span in which the player may pause, which OnEndSwitching closes. The item buttons are
// not switched off at its end; OnUseItem asks the board itself whether a press counts.
void UIPlay::OnBeginSwitching()
{
    SetInteractable(true);
    SetItemButtons(true);
}

void UIPlay::OnEndSwitching()
{
    SetInteractable(false);
}

void UIPlay::OnMovesWarning()
{
    m_movesWarningIndicator->SetActive(true);
    Engine::Tweens::Kill(*m_movesWarningIndicator, true);
    // Three punches of 0.6 seconds, about 1.8 seconds in all; the indicator stays visible
    // afterwards until OnUpdateMoves or the end of the level hides it.
    Tween(*m_movesWarningIndicator).PunchScale(Engine::Vec3(0.2f), 0.6f, 6, 1).Loops(3);
}

void UIPlay::OnUpdateMoves()
{
    const Playboard* board = Board();
    if (!board)
        return;
    m_movesText->SetText(Engine::FormatComposite("{0:n0}", std::max(0, board->Moves())));
    Engine::Object& moves = m_movesText->Owner();
    // The earlier hop has to be settled before LocalPosition is read, because a target taken in
    // mid-air would leave the text displaced.
    Engine::Tweens::Kill(moves, true);
    Tween(moves).LocalJump(moves.LocalPosition(), 5, 1, 0.25f);
    // Takes the warning back when moves are added: at 5 it stays, at 6 it goes.
    if (m_movesWarningIndicator->ActiveSelf() && board->Moves() > 5)
        m_movesWarningIndicator->SetActive(false);
}

void UIPlay::OnUpdateScore()
{
    if (const Playboard* board = Board())
        m_scoreGauge->UpdateScore(board->GameScore());
}

// A combo of 0 or 1 shows nothing. At 2 the counter slides in from the right; from 3 on it is
// already there, so it is pinned at 0 and hops.
void UIPlay::OnActivateCombo()
{
    const Playboard* board = Board();
    const int combo = board ? board->Combo() : 0;
    if (combo < 2)
        return;
    m_comboText->SetText(Engine::FormatComposite("{0:n0}", combo));
    m_comboText->Owner().SetLocalScale(0);
    Tween(m_comboText->Owner()).Scale(1, 0.2f).Ease(Ease::OutBack);
    if (combo == 2) {
        m_comboAnchor->SetActive(true);
        Tween(*m_comboAnchor).LocalMoveX(0, 0.2f).Ease(Ease::OutBack);
    } else {
        // A slide-out may still be running, and its completion switches the anchor off. Ending it
        // before SetActive(true) keeps the counter visible.
        Engine::Tweens::Kill(*m_comboAnchor, true);
        m_comboAnchor->SetActive(true);
        m_comboAnchor->SetLocalPosition(Engine::Vec3(0));
        Tween(*m_comboAnchor).LocalJump(Engine::Vec3(0), 10, 1, 0.2f);
    }
}

// The counter stays active until it has slid away; when it is already inactive there is nothing to
// do.
void UIPlay::OnInactivateCombo()
{
    if (!m_comboAnchor->ActiveSelf())
        return;
    Engine::Object* anchor = m_comboAnchor;
    Tween(*anchor).LocalMoveX(COMBO_AWAY_X, 0.2f).Ease(Ease::InBack).OnComplete([anchor] { anchor->SetActive(false); });
}

void UIPlay::OnActivateExcitedNoti()
{
    const Playboard* board = Board();
    const int combo = board ? board->Combo() : Playboard::COMBO_EXCITED;
    // Each combo step past COMBO_EXCITED picks the next cheer, up to index 5: two steps past gives
    // 2, nine steps give 5. Without a board the difference is 0, the first cheer.
    const int index = std::min(combo - Playboard::COMBO_EXCITED, 5);
    // A cheer still running would hide the anchor in the middle of the new one, so it is stopped
    // first.
    StopRoutine("Cheering");
    StartRoutine("Cheering", Cheering(std::max(0, index)));
    if (m_characterAnchor) {
        Engine::Tweens::Kill(*m_characterAnchor, true);
        Tween(*m_characterAnchor).LocalJump(m_characterAnchor->LocalPosition(), 30, 1, 0.4f);
    }
}

// Takes about 1.4 seconds: 0.2 to grow, 1 to be read while the text punches, 0.2 to shrink. The
// index is limited again to the list's length, so index 5 with three texts shows the last one; an
// empty list leaves the label unchanged.
Engine::Routine UIPlay::Cheering(int index)
{
    m_excitedAnchor->SetActive(true);
    if (!m_excitedTexts.empty())
        m_excitedText->SetText(
            TextTable::Localize(m_excitedTexts[std::min(static_cast<size_t>(index), m_excitedTexts.size() - 1)]));
    // Stopping the previous routine does not stop the tween it had started, so that is killed here
    // before the scale is reset.
    Engine::Tweens::Kill(*m_excitedAnchor);
    m_excitedAnchor->SetLocalScale(0);
    Tween(*m_excitedAnchor).Scale(1, 0.2f).Ease(Ease::OutBack);
    co_await Engine::Seconds(0.2f);
    Tween(m_excitedText->Owner()).PunchScale(Engine::Vec3(0.3f), 0.2f, 10, 1);
    co_await Engine::Seconds(1);
    Tween(*m_excitedAnchor).Scale(0, 0.2f).Ease(Ease::InBack);
    co_await Engine::Seconds(0.2f);
    m_excitedAnchor->SetActive(false);
}

void UIPlay::OnMissionCompleted()
{
    m_movesWarningIndicator->SetActive(false);
    HideItemGroup();
}

// Repeated messages are ignored while the skip group is active, including the time it takes to
// shrink away.
void UIPlay::OnEableSkip()
{
    if (m_skipGroup->ActiveSelf())
        return;
    m_skipGroup->SetActive(true);
    m_skipButton->SetInteractable(true);
    m_skipIndicator->SetLocalScale(0);
    Tween(*m_skipIndicator).Scale(1, 0.25f).Ease(Ease::OutBack);
    HideItemGroup();
    if (ZorvFrame::SystemConfigure::IsValidInstance() && ZorvFrame::SystemConfigure::Instance()->IsAutoPlay())
        Invoke(0.3f, [this] { OnSkip(); });
}

void UIPlay::OnSkip()
{
    if (Playboard* board = Board())
        board->SkipBonusTime();
    DisableSkip();
}

// Shared by the skip itself, the end of the wrap-up and the level clear, so it may be called
// repeatedly. The button goes off at once to refuse presses during the shrink, and the group
// follows when the tween ends.
void UIPlay::DisableSkip()
{
    if (!m_skipGroup->ActiveSelf())
        return;
    m_skipButton->SetInteractable(false);
    Engine::Object* group = m_skipGroup;
    Tween(*m_skipIndicator).Scale(0, 0.25f).Ease(Ease::InBack).OnComplete([group] { group->SetActive(false); });
}

void UIPlay::OnStopWrapup()
{
    DisableSkip();
}

void UIPlay::OnLevelClear()
{
    m_movesWarningIndicator->SetActive(false);
    HideItemGroup();
    OnInactivateCombo();
    DisableSkip();
    SetInteractable(false);
    if (ZorvFrame::Ads::ADManager::IsValidInstance())
        ZorvFrame::Ads::ADManager::Instance()->HideBanner();
}

void UIPlay::OnLevelFailed()
{
    m_movesWarningIndicator->SetActive(false);
    HideItemGroup();
    SetInteractable(false);
    if (ZorvFrame::Ads::ADManager::IsValidInstance())
        ZorvFrame::Ads::ADManager::Instance()->HideBanner();
}

} // namespace ZorvKel3
