/*
 * Keeps the lobby's texts, event buttons and attention marks in step with the player's state, and
 * turns button presses into messages or further screens. Opening refreshes everything once and
 * then subscribes to the messages that report changes, and closing or destruction unsubscribes.
 * Play and arcade start by broadcasting a selection, not by loading anything here. Screens opened
 * from the lobby may refresh it again through their closed callback.
 */
#include "flow/screens/UILobby.h"

#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "content/Player.h"
#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Graphic.h"
#include "flow/map/MapController.h"
#include "flow/scenes/MainScene.h"
#include "flow/screens/OptionalScreens.h"
#include "framework/ui/UIManager.h"
#include "services/PlatformService.h"
#include "services/Store.h"

namespace ZorvKel3 {

using ZorvFrame::TextTable;
using ZorvFrame::UI::UILayer;
using ZorvFrame::UI::UIManager;

namespace {

const bool REGISTERED = Engine::RegisterNode<UILobby>("UILobby");

// Accepts null because most widgets are bound as optional, so the callers needn't test each one.
void SetShown(Engine::Object* widget, bool shown)
{
    if (widget)
        widget->SetActive(shown);
}

// True only when a beginner product is configured and not yet bought. A true result also means
// ContentsSetting exists, which OpenBeginnerProduct relies on.
bool BeginnerOnOffer()
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    return contents && !contents->m_beginnerProduct.empty() &&
           !Store::Current().IsPurchased(contents->m_beginnerProduct);
}

// Adds up the stars of levels 1 to LastLevel() afresh on each call, so the cost grows with
// progress. With LastLevel() at 0 the loop doesn't run and the total is 0.
int TotalStars()
{
    int stars = 0;
    for (int level = 1; level <= Player::LastLevel(); ++level)
        stars += Player::GetClearStars(level);
    return stars;
}

} // namespace

void UILobby::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Ref("mapController", m_mapController);
    binder.Ref("levelText", m_levelText, false);
    binder.Ref("coinText", m_coinText, false);
    binder.Ref("starText", m_starText, false);
    binder.Ref("noAdsButton", m_noAdsButton, false);
    binder.Ref("eventBeginner", m_eventBeginner, false);
    binder.Ref("eventGetFree", m_eventGetFree, false);
    binder.Ref("eventPiggyBank", m_eventPiggyBank, false);
    binder.Ref("eventDailyQuest", m_eventDailyQuest, false);
    binder.Ref("eventIndicator", m_eventIndicator, false);
    binder.Ref("dailyGiftIndicator", m_dailyGiftIndicator, false);
    binder.Ref("spinWheelIndicator", m_spinWheelIndicator, false);
    binder.Ref("shopIndicator", m_shopIndicator, false);
    binder.Ref("dailyQuestIndicator", m_dailyQuestIndicator, false);
    binder.Handler("OnPlay", &UILobby::OnPlay);
    binder.Handler("OnArcadePlay", &UILobby::OnArcadePlay);
    binder.Handler("OnOpenShop", &UILobby::OnOpenShop);
    binder.Handler("OnEvents", &UILobby::OnEvents);
    binder.Handler("OnDailyQuest", &UILobby::OnDailyQuest);
    binder.Handler("OnOpenBadgeBonus", &UILobby::OnOpenBadgeBonus);
    binder.Handler("OnOpenPiggyBank", &UILobby::OnOpenPiggyBank);
    binder.Handler("OnInviteFriends", &UILobby::OnInviteFriends);
    binder.Handler("OnOpenInventory", &UILobby::OnOpenInventory);
    binder.Handler("OnBeginnerProduct", &UILobby::OnBeginnerProduct);
}

// Messages sent while the lobby was closed went unheard, so the full refresh is needed on each
// opening. Every listener added here needs its twin in StopListening, with the same message and
// method.
void UILobby::OnOpen()
{
    UILayer::OnOpen();
    UpdateEvents();
    UpdateIndicators();
    UpdateLevelInfo();
    UpdateNoAds();
    EventMessenger::AddListener(Message::ArcadeUnlocked, Listener(this, &UILobby::OnArcadeUnlocked));
    EventMessenger::AddListener(Message::UpdateDailyQuest, Listener(this, &UILobby::UpdateEvents));
    EventMessenger::AddListener(Message::UpdateInviteFriends, Listener(this, &UILobby::UpdateEvents));
    EventMessenger::AddListener(Message::UpdateAssets, Listener(this, &UILobby::UpdateIndicators));
    EventMessenger::AddListener(Message::FocusedLevel, Listener(this, &UILobby::UpdateLevelInfo));
    EventMessenger::AddListener(Message::UpdateNoAds, Listener(this, &UILobby::UpdateNoAds));
    // Only the level text is built from a localized word here, so it alone is rebuilt on a
    // language change. The lambda holds a bare this, so the callback must be unregistered before
    // the lobby goes.
    m_languageCallback = TextTable::RegisterCallback([this](ZorvFrame::Language) { UpdateLevelInfo(); });
}

void UILobby::OnClose()
{
    StopListening();
    UILayer::OnClose();
}

// A HUD that goes with its scene while open still leaves the bus.
void UILobby::OnDestroyed()
{
    StopListening();
    UILayer::OnDestroyed();
}

// Can run twice for one lobby, from OnClose and again from OnDestroyed. Resetting the id to 0
// keeps the second pass from using an id that was already given back.
void UILobby::StopListening()
{
    EventMessenger::RemoveListener(Message::ArcadeUnlocked, Listener(this, &UILobby::OnArcadeUnlocked));
    EventMessenger::RemoveListener(Message::UpdateDailyQuest, Listener(this, &UILobby::UpdateEvents));
    EventMessenger::RemoveListener(Message::UpdateInviteFriends, Listener(this, &UILobby::UpdateEvents));
    EventMessenger::RemoveListener(Message::UpdateAssets, Listener(this, &UILobby::UpdateIndicators));
    EventMessenger::RemoveListener(Message::FocusedLevel, Listener(this, &UILobby::UpdateLevelInfo));
    EventMessenger::RemoveListener(Message::UpdateNoAds, Listener(this, &UILobby::UpdateNoAds));
    TextTable::UnregisterCallback(m_languageCallback);
    m_languageCallback = 0;
}

// Polled on each fixed step, since ad readiness can change without any of the messages subscribed
// to in OnOpen.
void UILobby::OnFixedStep()
{
    UpdateRewardAdsStatus();
}

// Leaves the lobby itself open: the key leads to the quit screen and counts as handled, even when
// there is no UIManager to open it.
bool UILobby::Back()
{
    if (UIManager::IsValidInstance())
        UIManager::Instance()->Open("Quit");
    return true;
}

void UILobby::UpdateEvents()
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    // The offer needs both the level and the product: with m_beginnerLevel at 10 it stays hidden
    // while LastLevel() is 9, and it goes once the product is bought.
    SetShown(m_eventBeginner, contents && Player::LastLevel() >= contents->m_beginnerLevel && BeginnerOnOffer());
    SetShown(m_eventGetFree, Player::IsUsableEvent(EventType::GetFree));
    SetShown(m_eventPiggyBank, Player::IsUsableEvent(EventType::PiggyBank));
    SetShown(m_eventDailyQuest, Player::DQuestIsActivated() && !Player::DQuestIsRewarded());
}

void UILobby::UpdateIndicators()
{
    SetShown(m_spinWheelIndicator, Player::UsableFreeSpin());
    SetShown(m_dailyGiftIndicator, Player::IsNewAttendance());
    // One mark stands for three sources, so it stays lit until attendance, the free gift and the
    // invitations are all dealt with. Attendance lights the daily gift mark as well.
    SetShown(m_eventIndicator, Player::IsNewAttendance() || Player::IsUsableGetFree() || Player::UsableInviteFriends());
    SetShown(m_dailyQuestIndicator, Player::DQuestIsClaimable());
    if (m_coinText)
        m_coinText->SetText(Engine::FormatComposite("{0:n0}", Player::GamePoints()));
    if (m_starText)
        m_starText->SetText(Engine::FormatComposite("{0:n0}", TotalStars()));
    UpdateRewardAdsStatus();
}

void UILobby::UpdateRewardAdsStatus()
{
    const MainScene* main = MainScene::Instance();
    SetShown(m_shopIndicator, main && main->IsReadyToRewardAdvertising());
}

void UILobby::UpdateLevelInfo()
{
    if (m_levelText)
        m_levelText->SetText(
            Engine::FormatComposite("{0} {1:n0}", TextTable::Localize("level"), Player::CurrentLevel()));
    if (m_starText)
        m_starText->SetText(Engine::FormatComposite("{0:n0}", TotalStars()));
}

void UILobby::UpdateNoAds()
{
    SetShown(m_noAdsButton, !MainScene::IsNoAds());
}

// The callback is attached after the screen has opened, and is dropped when no screen came up.
void UILobby::OpenScreen(std::string_view layer, std::function<void()> closed)
{
    UILayer* screen = OpenIfPresent(layer);
    if (screen && closed)
        screen->OnClosedCallback = std::move(closed);
}

void UILobby::OnPlay()
{
    if (MapController::IsBusy)
        return;
    // Set before the broadcast, so that a listener that reads CurLevel while handling SelectLevel
    // finds the level to play and not the one last looked at.
    MapController::CurLevel = Player::CurrentLevel();
    EventMessenger::Broadcast(Message::SelectLevel);
}

// Arcade needs the feature switched on and LastLevel() at m_arcadeLevel or beyond; otherwise the
// press is ignored. A signed-in player goes straight in, and anyone else is asked first.
void UILobby::OnArcadePlay()
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    if (!contents || !contents->m_arcadeEnable || Player::LastLevel() < contents->m_arcadeLevel)
        return;
    auto* games = ZorvFrame::PlatformService::IsValidInstance() ? ZorvFrame::PlatformService::Instance() : nullptr;
    if (games && games->IsAuthenticated()) {
        EventMessenger::Broadcast(Message::SelectArcade);
        return;
    }
    // "no" still starts the arcade, just without signing in. "yes" starts it only if the sign-in
    // succeeds.
    UIManager::MessageBox(
        "noti", "arcade_leaderboard_guide", [] { EventMessenger::Broadcast(Message::SelectArcade); }, "no",
        [] {
            // Checked again because this runs when the player answers, by which time either
            // manager may have gone.
            if (!UIManager::IsValidInstance() || !ZorvFrame::PlatformService::IsValidInstance())
                return;
            UIManager::Instance()->ShowProgress(true, false);
            ZorvFrame::PlatformService::Instance()->SignIn(
                [](bool signedIn) {
                    // Progress is taken down before the result is looked at, so a failed sign-in
                    // doesn't leave it on screen.
                    if (UIManager::IsValidInstance())
                        UIManager::Instance()->ShowProgress(false, false);
                    if (signedIn)
                        EventMessenger::Broadcast(Message::SelectArcade);
                },
                false);
        },
        "yes");
}

void UILobby::OnOpenShop()
{
    OpenScreen("Shop", [this] { UpdateIndicators(); });
}

void UILobby::OnEvents()
{
    OpenScreen("Events");
}

void UILobby::OnDailyQuest()
{
    OpenScreen("DailyQuest");
}

void UILobby::OnOpenBadgeBonus()
{
    OpenScreen("BadgeBonus", [this] { UpdateIndicators(); });
}

void UILobby::OnOpenPiggyBank()
{
    OpenScreen("PiggyBank", [this] { UpdateIndicators(); });
}

void UILobby::OnInviteFriends()
{
    OpenScreen("InviteFriends");
}

void UILobby::OnOpenInventory()
{
    OpenScreen("Inventory", [this] { UpdateIndicators(); });
}

void UILobby::OnBeginnerProduct()
{
    OpenBeginnerProduct({});
}

// Returns true only when the offer has opened, and then the callback runs after it closes. On
// false the callback isn't called, so a caller that waits for it must go on by itself.
bool UILobby::OpenBeginnerProduct(std::function<void()> callback)
{
    if (!BeginnerOnOffer())
        return false;
    const ContentsSetting* contents = ContentsSetting::Instance();
    UILayer* offer = OpenIfPresent("BundleProduct", {contents->m_beginnerProduct});
    if (!offer)
        return false;
    // The offer can outlive the lobby, so the lambda holds a handle instead of this. With the
    // lobby gone the refresh is skipped, but the caller's callback still runs.
    Engine::Handle<UILobby> self(*this);
    offer->OnClosedCallback = [self, callback] {
        if (UILobby* lobby = self.Get())
            lobby->UpdateEvents();
        if (callback)
            callback();
    };
    return true;
}

} // namespace ZorvKel3
