#pragma once

// The lobby, the main scene's hub between levels. Each visit reads how it was entered (the lobby mode and a level),
// focuses the map, runs the popups that are due one after another (the greeting for a new player; otherwise the
// badge bonus, piggy bank, spin wheel, daily gift, free coins, daily quest, a product offer, the invitation and the
// arcade unlock), and then acts on the mode: it walks the marker on, starts a level again or reopens the arcade. A
// level chosen on the map opens its briefing, and the briefing's play button starts it.

#include "content/LevelData.h"
#include "content/Rewards.h"
#include "framework/core/Subscene.h"

namespace ZorvKel3 {

class MapController;
class UILobby;

enum class LobbyMode : int { None = 0, Stop = 1, Next = 2, Replay = 3, GiveUp = 4, Retry = 5 };

class LobbySubscene : public ZorvFrame::Subscene {
public:
    static constexpr int RECOMMEND_PRODUCT_INTERVAL = 1800;
    static constexpr int RECOMMEND_PRODUCT_START = 600;

    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnActive(ZorvFrame::UI::UIArgs args) override;
    void OnInactive() override;
    void OnDestroyed() override;
    void OnEndSequenceProcessor() override;

    void OnLevelStart(int level);
    void OnLevelStart();
    void OnLevelStartWithExtraMove();
    void OnLevelSelected();
    void OnArcadeSelected();

    ZorvKel3::LobbyMode LobbyMode = ZorvKel3::LobbyMode::None;
    int ReservedLevel = 0;
    bool IsEventDisplayed = false;
    int RecommendProductDisplayTime = 0;

    // The popups that open by themselves at most once a day; cleared at the first visit of a day.
    static inline bool s_dailyGiftsOpened = false;
    static inline bool s_spinWheelOpened = false;
    static inline bool s_dailyQuestOpened = false;
    static inline bool s_inviteFriendsOpened = false;
    static inline bool s_greetingsOpened = false;
    // Forgets what this run has shown, as a fresh start of the app does.
    static void ResetRun();

    MapController* Map() const;

private:
    using Next = ZorvFrame::Sequencer::NextTriggerCallback;

    bool EventProcCloseLoading(Next next);
    bool EventProcTracking(Next next);
    bool EventProcGreetings(Next next);
    bool EventProcBadgeBonus(Next next);
    bool EventProcPiggyBank(Next next);
    bool EventProcSpinWheel(Next next);
    bool EventProcDailyReward(Next next);
    bool EventProcGetFree(Next next);
    bool EventProcDailyQuest(Next next);
    bool EventProcRecommendProduct(Next next);
    bool EventProcInviteFriends(Next next);
    bool EventProcArcadeUnlocked(Next next);
    void Register(bool (LobbySubscene::*step)(Next));

    // Opens a popup of the sequence; false when no such screen could open, and the step is then done.
    bool OpenStep(std::string_view layer, ZorvFrame::UI::UIArgs args, Next next, bool onClosing = false);
    bool OpenUnlockNotice(EventType type, Next next, std::function<void(Next)> then = {});

    static int RunSeconds();

    UILobby* m_uiLobby = nullptr;
};

} // namespace ZorvKel3
