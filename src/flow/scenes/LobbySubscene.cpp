/*
 * Runs a lobby visit as a queue of steps. OnActive reads the arguments and registers the steps
 * that apply; when the queue has ended, OnEndSequenceProcessor acts on whatever mode the steps
 * have left. A step returns true when it is done at once, or false to hold the queue, normally
 * until a popup it opened calls next. IsEventDisplayed belongs to one visit and lets later steps
 * hold back, while the static flags outlast the lobby object. Levels start by activating the
 * "play" sub-scene with a level and a mode.
 */
#include "flow/scenes/LobbySubscene.h"

#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "content/Player.h"
#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Time.h"
#include "flow/map/MapController.h"
#include "flow/scenes/MainScene.h"
#include "flow/screens/OptionalScreens.h"
#include "flow/screens/UILoading.h"
#include "flow/screens/UILobby.h"
#include "flow/screens/UIMission.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "services/Store.h"
#include "services/SystemConfigure.h"

namespace ZorvKel3 {

using ZorvFrame::SubsceneManager;
using ZorvFrame::SystemConfigure;
using ZorvFrame::UI::UIArgs;
using ZorvFrame::UI::UILayer;
using ZorvFrame::UI::UIManager;

namespace {

// The constant exists for its initializer, which registers the component under this name during
// static initialization.
const bool REGISTERED = Engine::RegisterComponent<LobbySubscene>("LobbySubscene");

bool IsAutoPlay()
{
    return SystemConfigure::IsValidInstance() && SystemConfigure::Instance()->IsAutoPlay();
}

bool ArcadeEnabled()
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    return contents && contents->m_arcadeEnable;
}

// The member pointer selects the field, so Setting(&ContentsSetting::m_beginnerLevel, 5) yields 5
// when there are no contents settings.
int Setting(int ContentsSetting::*value, int fallback)
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    return contents ? contents->*value : fallback;
}

} // namespace

void LobbySubscene::Bind(Engine::Binder& binder)
{
    Subscene::Bind(binder);
}

// These values are static and survive a new lobby object, so they have to be cleared by hand,
// including the map's own static state.
void LobbySubscene::ResetRun()
{
    s_dailyGiftsOpened = s_spinWheelOpened = s_dailyQuestOpened = s_inviteFriendsOpened = s_greetingsOpened = false;
    MapController::IsBusy = false;
    MapController::CurLevel = 0;
}

int LobbySubscene::RunSeconds()
{
    return static_cast<int>(Engine::Time::RealNow());
}

void LobbySubscene::OnCreate()
{
    Subscene::OnCreate();
    // Backdates the last offer so that the first one is due 600 seconds after creation, not 1800.
    // Created at second 10, this stores 10 - 1200 = -1190, and the 1800 second interval is reached
    // at second 610.
    RecommendProductDisplayTime = RunSeconds() - (RECOMMEND_PRODUCT_INTERVAL - RECOMMEND_PRODUCT_START);
}

// Null until OnActive has found a UILobby as the HUD, so callers must test the result.
MapController* LobbySubscene::Map() const
{
    return m_uiLobby ? m_uiLobby->Map() : nullptr;
}

void LobbySubscene::Register(bool (LobbySubscene::*step)(Next))
{
    // The queue holds a handle instead of this, as a step may come up after the lobby is gone.
    // Such a step reports itself done, which lets the queue run on.
    Engine::Handle<LobbySubscene> self(*this);
    RegisterSequencer([self, step](ZorvFrame::Sequencer&, Next next) {
        LobbySubscene* lobby = self.Get();
        return !lobby || (lobby->*step)(std::move(next));
    });
}

void LobbySubscene::OnActive(UIArgs args)
{
    Subscene::OnActive(args);
    EventMessenger::AddListener(Message::SelectLevel, Listener(this, &LobbySubscene::OnLevelSelected));
    EventMessenger::AddListener(Message::SelectArcade, Listener(this, &LobbySubscene::OnArcadeSelected));
    // Must come before the Map() call below, which reads this pointer. A HUD of another type
    // leaves it null.
    m_uiLobby = dynamic_cast<UILobby*>(Hud());

    int focus = Player::CurrentLevel();
    LobbyMode = ZorvKel3::LobbyMode::None;
    ReservedLevel = 0;
    if (!args.empty()) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a
        // wrong first argument leaves the mode at None. The level must likewise be held as an int.
        if (const auto* mode = std::any_cast<ZorvKel3::LobbyMode>(&args[0]))
            LobbyMode = *mode;
        if (LobbyMode != ZorvKel3::LobbyMode::None && args.size() > 1) {
            if (const auto* level = std::any_cast<int>(&args[1]))
                ReservedLevel = *level;
            // The map starts one level behind the reserved one: for level 8 it focuses on 7, and
            // Stop or Next then moves to 8 after the popups.
            if (ReservedLevel > 0)
                focus = ReservedLevel - 1;
        }
    }
    if (MapController* map = Map())
        map->FocuseTo(focus);
    IsEventDisplayed = false;

    // With no level finished, only the greeting path is queued; the daily flags and the event
    // popups are left alone.
    if (Player::LastLevel() <= 0) {
        Register(&LobbySubscene::EventProcCloseLoading);
        Register(&LobbySubscene::EventProcTracking);
        Register(&LobbySubscene::EventProcGreetings);
    } else {
        const bool firstVisitToday = Player::OpenableEventPopup();
        // On a later visit of the same day the flags become true and suppress the self-opening
        // popups, even if the app was restarted in between. The day is then stored so that the
        // next visit no longer counts as the first.
        s_dailyGiftsOpened = s_spinWheelOpened = s_dailyQuestOpened = s_inviteFriendsOpened = !firstVisitToday;
        if (firstVisitToday) {
            Player::UpdateEventPopupDay();
            Player::Save();
        }
        Register(&LobbySubscene::EventProcCloseLoading);
        // Auto play queues nothing but the closing of the loading screen, so no popup can hold up
        // the run.
        if (!IsAutoPlay()) {
            Register(&LobbySubscene::EventProcTracking);
            Register(&LobbySubscene::EventProcBadgeBonus);
            Register(&LobbySubscene::EventProcPiggyBank);
            Register(&LobbySubscene::EventProcSpinWheel);
            Register(&LobbySubscene::EventProcDailyReward);
            Register(&LobbySubscene::EventProcGetFree);
            Register(&LobbySubscene::EventProcDailyQuest);
            Register(&LobbySubscene::EventProcRecommendProduct);
            Register(&LobbySubscene::EventProcInviteFriends);
            if (ArcadeEnabled())
                Register(&LobbySubscene::EventProcArcadeUnlocked);
        }
    }
    if (const ContentsSetting* contents = ContentsSetting::Instance();
        contents && ZorvFrame::Sound::SoundManager::IsValidInstance())
        ZorvFrame::Sound::SoundManager::Instance()->PlayMusic(contents->LobbyBGMClip(), 1, true);
}

void LobbySubscene::OnInactive()
{
    // Removal builds a new Listener from the same object and method as in OnActive, so the two
    // pairs must be kept in step.
    EventMessenger::RemoveListener(Message::SelectLevel, Listener(this, &LobbySubscene::OnLevelSelected));
    EventMessenger::RemoveListener(Message::SelectArcade, Listener(this, &LobbySubscene::OnArcadeSelected));
    Subscene::OnInactive();
}

void LobbySubscene::OnDestroyed()
{
    // Repeats the removal for a lobby that is destroyed while active, so that no listener is left
    // pointing at a dead object.
    EventMessenger::RemoveListener(Message::SelectLevel, Listener(this, &LobbySubscene::OnLevelSelected));
    EventMessenger::RemoveListener(Message::SelectArcade, Listener(this, &LobbySubscene::OnArcadeSelected));
    Subscene::OnDestroyed();
}

// Returns whether a popup opened, the reverse of what a step returns, hence the negation in the
// callers. On false, next has not been called and the caller must let the queue go on.
bool LobbySubscene::OpenStep(std::string_view layer, UIArgs args, Next next, bool onClosing)
{
    UILayer* popup = OpenIfPresent(layer, std::move(args));
    if (!popup)
        return false;
    (onClosing ? popup->OnCloseCallback : popup->OnClosedCallback) = std::move(next);
    return true;
}

// Returns a step result. With a notice, the queue is held until it closes, and then runs next if
// it was given, which must call next itself. Without a notice, then runs at once and the result is
// false, because next is now its duty; with no follow-up either, the result is true.
bool LobbySubscene::OpenUnlockNotice(EventType type, Next next, std::function<void(Next)> then)
{
    UILayer* notice = OpenIfPresent("EventUnlocked", {type});
    if (!notice) {
        if (then)
            then(std::move(next));
        return !then;
    }
    notice->OnCloseCallback = [next, then] {
        if (then)
            then(next);
        else
            next();
    };
    return false;
}

bool LobbySubscene::EventProcCloseLoading(Next /*next*/)
{
    UILoading::CLOSE();
    return true;
}

bool LobbySubscene::EventProcTracking(Next /*next*/)
{
    return true;
}

bool LobbySubscene::EventProcGreetings(Next /*next*/)
{
    // A second visit in the same run, still with no level finished, passes through and leaves the
    // player in the lobby.
    if (s_greetingsOpened)
        return true;
    s_greetingsOpened = true;
    // The greeting leads straight into the first level; without it the level starts at once.
    Engine::Handle<LobbySubscene> self(*this);
    const auto startFirstLevel = [self] {
        if (self && SubsceneManager::IsValidInstance())
            SubsceneManager::Instance()->Activate("play", 0.3f, {Player::CurrentLevel(), LevelData::Mode::Normal});
    };
    UILayer* greetings = OpenIfPresent("Greetings");
    if (greetings)
        greetings->OnClosedCallback = startFirstLevel;
    else
        startFirstLevel();
    // Holds the queue for good: next is never called, as the change to the "play" sub-scene
    // replaces the rest of the visit.
    return false;
}

bool LobbySubscene::EventProcBadgeBonus(Next next)
{
    // Reaching the required number exactly is enough: with 10 required, 9 points skip the step and
    // 10 open the popup.
    if (Player::BadgePonints() < Player::GetRequiredBadgesToReward())
        return true;
    IsEventDisplayed = true;
    return !OpenStep("BadgeBonus", {}, std::move(next));
}

bool LobbySubscene::EventProcPiggyBank(Next next)
{
    if (!Player::IsUnlockableEvent(EventType::PiggyBank))
        return true;
    // No follow-up is passed, so closing the notice continues the queue directly.
    return OpenUnlockNotice(EventType::PiggyBank, std::move(next));
}

bool LobbySubscene::EventProcSpinWheel(Next next)
{
    Engine::Handle<LobbySubscene> self(*this);
    // Runs when the unlock notice closes, by which time the lobby may be gone. Every path must
    // pass on to then, or the queue would stall; it is handed to OpenStep as a copy because it is
    // still needed if no popup opens.
    const auto openWheel = [self](Next then) {
        LobbySubscene* lobby = self.Get();
        if (!lobby)
            return then();
        lobby->IsEventDisplayed = true;
        s_spinWheelOpened = true;
        if (!lobby->OpenStep("SpinWheel", {}, then))
            then();
    };
    // The unlock path ignores the daily flag, so a newly unlocked wheel opens even on a later
    // visit of the day, and sets the flag once it has opened.
    if (Player::IsUnlockableEvent(EventType::SpinWheel))
        return OpenUnlockNotice(EventType::SpinWheel, std::move(next), openWheel);
    if (!Player::UsableFreeSpin() || s_spinWheelOpened)
        return true;
    IsEventDisplayed = true;
    s_spinWheelOpened = true;
    return !OpenStep("SpinWheel", {}, std::move(next));
}

bool LobbySubscene::EventProcDailyReward(Next next)
{
    Engine::Handle<LobbySubscene> self(*this);
    const auto openGifts = [self](Next then) {
        LobbySubscene* lobby = self.Get();
        if (!lobby)
            return then();
        lobby->IsEventDisplayed = true;
        s_dailyGiftsOpened = true;
        if (!lobby->OpenStep("DailyGifts", {}, then))
            then();
    };
    if (Player::IsUnlockableEvent(EventType::DailyReward))
        return OpenUnlockNotice(EventType::DailyReward, std::move(next), openGifts);
    // All four conditions must hold: the event is usable, rewards are available, the attendance is
    // new, and the popup has not yet been opened or suppressed today.
    if (!Player::IsUsableEvent(EventType::DailyReward) || !Player::IsAvailableDailyRewards() ||
        !Player::IsNewAttendance() || s_dailyGiftsOpened)
        return true;
    IsEventDisplayed = true;
    s_dailyGiftsOpened = true;
    return !OpenStep("DailyGifts", {}, std::move(next));
}

bool LobbySubscene::EventProcGetFree(Next next)
{
    // Tied to the unlock alone, so this popup needs no daily flag.
    if (!Player::IsUnlockableEvent(EventType::GetFree))
        return true;
    Engine::Handle<LobbySubscene> self(*this);
    return OpenUnlockNotice(EventType::GetFree, std::move(next), [self](Next then) {
        LobbySubscene* lobby = self.Get();
        if (!lobby)
            return then();
        lobby->IsEventDisplayed = true;
        if (!lobby->OpenStep("GetFree", {}, then))
            then();
    });
}

bool LobbySubscene::EventProcDailyQuest(Next next)
{
    if (Player::IsUnlockableEvent(EventType::DailyQuest)) {
        IsEventDisplayed = true;
        // The quest is reset before its notice is opened, so the new quest is already in place
        // when the player sees it.
        Player::DQuestReset();
        return OpenUnlockNotice(EventType::DailyQuest, std::move(next));
    }
    // Opens by itself only for a finished quest whose reward is still unclaimed.
    if (Player::DQuestIsActivated() && Player::DQuestIsCompleted() && !Player::DQuestIsRewarded()) {
        if (s_dailyQuestOpened)
            return true;
        IsEventDisplayed = true;
        s_dailyQuestOpened = true;
        return !OpenStep("DailyQuest", {}, std::move(next));
    }
    // Reached when no finished quest awaits its reward. Clearing the flag lets the next finished
    // quest open the popup again, even on the same day.
    s_dailyQuestOpened = false;
    return true;
}

bool LobbySubscene::EventProcRecommendProduct(Next next)
{
    // An offer needs a visit without an earlier event, enough levels, a Replay and a full interval
    // since the last one. At 1799 seconds the step is skipped, at 1800 it goes on.
    if (IsEventDisplayed || Player::LastLevel() < Setting(&ContentsSetting::m_beginnerLevel, 5) ||
        LobbyMode != ZorvKel3::LobbyMode::Replay ||
        RunSeconds() - RecommendProductDisplayTime < RECOMMEND_PRODUCT_INTERVAL)
        return true;
    IsEventDisplayed = true;
    // The interval restarts here even if neither offer below can be opened.
    RecommendProductDisplayTime = RunSeconds();
    // Passes a copy of next, since the bundle offer below still needs it when the beginner product
    // does not open.
    if (m_uiLobby && m_uiLobby->OpenBeginnerProduct(next)) {
        // Dropping Replay keeps OnEndSequenceProcessor from opening the level briefing right after
        // the offer.
        LobbyMode = ZorvKel3::LobbyMode::None;
        return false;
    }
    const MainScene* main = MainScene::Instance();
    if (const IAPProduct* product = main ? main->GetRecommendedProduct(false) : nullptr) {
        if (OpenStep("BundleProduct", {product->m_id}, std::move(next))) {
            LobbyMode = ZorvKel3::LobbyMode::None;
            return false;
        }
    }
    return true;
}

bool LobbySubscene::EventProcInviteFriends(Next next)
{
    // The invitation yields to any step of this visit that has set the flag, so its place after
    // them in the queue matters.
    if (IsEventDisplayed)
        return true;
    Engine::Handle<LobbySubscene> self(*this);
    const auto openInvite = [self](Next then) {
        LobbySubscene* lobby = self.Get();
        if (!lobby)
            return then();
        lobby->IsEventDisplayed = true;
        s_inviteFriendsOpened = true;
        if (!lobby->OpenStep("InviteFriends", {}, then))
            then();
    };
    if (Player::IsUnlockableEvent(EventType::InviteFriends))
        return OpenUnlockNotice(EventType::InviteFriends, std::move(next), openInvite);
    if (!Player::IsAvailableInviteFriends() || !Player::UsableInviteFriends() || s_inviteFriendsOpened)
        return true;
    IsEventDisplayed = true;
    s_inviteFriendsOpened = true;
    return !OpenStep("InviteFriends", {}, std::move(next));
}

bool LobbySubscene::EventProcArcadeUnlocked(Next next)
{
    if (!ArcadeEnabled() || Player::LastLevel() < Setting(&ContentsSetting::m_arcadeLevel, 30) ||
        Player::IsUnlockedArcade())
        return true;
    // Stored before the notice opens, so the unlock is announced only once even if the app ends
    // while the notice is showing.
    Player::SetIsUnlockedArcade(true);
    Player::Save();
    UILayer* notice = OpenIfPresent("ArcadeUnlocked");
    if (!notice) {
        EventMessenger::Broadcast(Message::ArcadeUnlocked);
        return true;
    }
    // Listeners hear of the unlock only after the notice has closed; without a notice they are
    // told at once.
    notice->OnClosedCallback = [next] {
        EventMessenger::Broadcast(Message::ArcadeUnlocked);
        next();
    };
    return false;
}

void LobbySubscene::OnEndSequenceProcessor()
{
    Subscene::OnEndSequenceProcessor();
    MapController* map = Map();
    // Reads the mode as the steps left it, which may differ from the one passed in. Stop and Next
    // differ only in the flag given to MoveToLevel.
    switch (LobbyMode) {
    case ZorvKel3::LobbyMode::Stop:
        if (map)
            map->MoveToLevel(ReservedLevel, false);
        break;
    case ZorvKel3::LobbyMode::Next:
        if (map)
            map->MoveToLevel(ReservedLevel, true);
        break;
    case ZorvKel3::LobbyMode::Replay:
        // Opens the briefing for the current level; play itself starts only from the briefing's
        // buttons.
        OnLevelStart(Player::CurrentLevel());
        break;
    case ZorvKel3::LobbyMode::Retry:
        OnArcadeSelected();
        break;
    case ZorvKel3::LobbyMode::None:
    case ZorvKel3::LobbyMode::GiveUp:
        break;
    }
}

void LobbySubscene::OnLevelStart(int level)
{
    // The level is stored first because the play callbacks read it back from Player when the
    // button is pressed, not from this call.
    Player::SetCurrentLevel(level);
    UIMission* mission = UIMission::OPEN(Player::CurrentLevel());
    if (!mission)
        return;
    Engine::Handle<LobbySubscene> self(*this);
    mission->OnPlayCallbackCallback = [self] {
        if (LobbySubscene* lobby = self.Get())
            lobby->OnLevelStart();
    };
    mission->OnPlayWithExtraMovesCallback = [self] {
        if (LobbySubscene* lobby = self.Get())
            lobby->OnLevelStartWithExtraMove();
    };
}

void LobbySubscene::OnLevelStart()
{
    if (SubsceneManager::IsValidInstance())
        SubsceneManager::Instance()->Activate("play", 0, {Player::CurrentLevel(), LevelData::Mode::Normal});
}

void LobbySubscene::OnLevelStartWithExtraMove()
{
    MainScene* main = MainScene::Instance();
    if (!main)
        return;
    Engine::Handle<LobbySubscene> self(*this);
    // The level starts only if the ad reports success and the lobby still exists; otherwise the
    // player simply stays where they are.
    main->ShowRewardAdvertising([self](bool result) {
        LobbySubscene* lobby = self.Get();
        if (result && lobby)
            lobby->OnLevelStart();
    });
}

void LobbySubscene::OnLevelSelected()
{
    // The message carries no level, so the map must have set CurLevel before sending it.
    OnLevelStart(MapController::CurLevel);
}

void LobbySubscene::OnArcadeSelected()
{
    UILayer* arcade = OpenIfPresent("Arcade");
    if (!arcade)
        return;
    // Only an arcade screen that is also a UIMission has a play callback to fill; any other screen
    // is just shown.
    if (auto* withPlay = dynamic_cast<UIMission*>(arcade)) {
        withPlay->OnPlayCallbackCallback = [] {
            // Arcade play always starts with level 1, whatever the player's current level is. The
            // callback captures nothing, so it does not depend on the lobby being alive.
            if (SubsceneManager::IsValidInstance())
                SubsceneManager::Instance()->Activate("play", 0, {1, LevelData::Mode::Arcade});
        };
    }
}

} // namespace ZorvKel3
