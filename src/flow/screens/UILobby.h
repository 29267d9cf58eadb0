#pragma once

// The lobby's HUD: the level map under the coins and stars, the play button with the level to play next, and the
// event buttons with their attention marks. The back key here offers to quit.

#include "framework/tables/TextTable.h"
#include "framework/ui/UILayer.h"

#include <functional>

namespace Engine {
class Label;
}

namespace ZorvKel3 {

class MapController;

class UILobby : public ZorvFrame::UI::UILayer {
public:
    void Bind(Engine::Binder& binder) override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroyed() override;
    void OnFixedStep() override;
    bool Back() override;

    bool OpenBeginnerProduct(std::function<void()> callback);
    MapController* Map() const { return m_mapController; }

    void OnPlay();
    void OnArcadePlay();
    void OnOpenShop();
    void OnEvents();
    void OnDailyQuest();
    void OnOpenBadgeBonus();
    void OnOpenPiggyBank();
    void OnInviteFriends();
    void OnOpenInventory();
    void OnBeginnerProduct();

    void UpdateEvents();
    void UpdateIndicators();
    void UpdateRewardAdsStatus();
    void UpdateLevelInfo();
    void UpdateNoAds();
    void OnArcadeUnlocked() {}

private:
    // Opens a screen of another part of the game when it exists; the callback runs once it has gone.
    void StopListening();
    void OpenScreen(std::string_view layer, std::function<void()> closed = {});

    MapController* m_mapController = nullptr;
    Engine::Label* m_levelText = nullptr;
    Engine::Label* m_coinText = nullptr;
    Engine::Label* m_starText = nullptr;
    Engine::Object* m_noAdsButton = nullptr;
    Engine::Object* m_eventBeginner = nullptr;
    Engine::Object* m_eventGetFree = nullptr;
    Engine::Object* m_eventPiggyBank = nullptr;
    Engine::Object* m_eventDailyQuest = nullptr;
    Engine::Object* m_eventIndicator = nullptr;
    Engine::Object* m_dailyGiftIndicator = nullptr;
    Engine::Object* m_spinWheelIndicator = nullptr;
    Engine::Object* m_shopIndicator = nullptr;
    Engine::Object* m_dailyQuestIndicator = nullptr;
    ZorvFrame::TextTable::CallbackId m_languageCallback = 0;
};

} // namespace ZorvKel3
