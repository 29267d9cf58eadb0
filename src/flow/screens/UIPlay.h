#pragma once

// The play HUD: the moves left, the level and its missions, the score with its stars, the pause button, the combo
// counter and the cheers of a long cascade, the warning when five moves are left and the skip of the bonus time.
// It follows the board through the game's messages, and reopens for each level from a clean start.

#include "content/Rewards.h"
#include "framework/ui/UILayer.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Label;
} // namespace Engine

namespace ZorvKel3 {

class ItemInfo;
class MissionInfo;
class PlaySubscene;
class ScoreGauge;

class UIPlay : public ZorvFrame::UI::UILayer {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroyed() override;
    void OnLateFrame() override;
    bool Back() override;

    void OnPause();
    void OnSkip();
    void SetInteractable(bool interactable);
    void SetItemButtons(bool interactable);
    void OnUseItem(ItemInfo& itemInfo);
    ItemInfo* FindItemInfo(ItemType itemType) const;

    void OnLevelLoaded();
    void OnInactivateGuide();
    void OnPrepareMission();
    void OnOpenGuide();
    void OnBeginSwitching();
    void OnEndSwitching();
    void OnMovesWarning();
    void OnUpdateMoves();
    void OnUpdateScore();
    void OnActivateCombo();
    void OnInactivateCombo();
    void OnActivateExcitedNoti();
    void OnMissionCompleted();
    void OnEableSkip();
    void OnStopWrapup();
    void OnLevelClear();
    void OnLevelFailed();

    PlaySubscene* Subscene = nullptr;

private:
    Engine::Routine Cheering(int index);
    void PrepareItems();
    void HideItemGroup();
    void OnActivatedItem(ItemType itemType);
    void DisableSkip();
    void ListenAll(bool listen);

    Engine::Button* m_pauseButton = nullptr;
    std::vector<Engine::Object*> m_coverObjects;
    Engine::Object* m_bottomAnchor = nullptr;
    Engine::Label* m_levelText = nullptr;
    Engine::Label* m_movesText = nullptr;
    ScoreGauge* m_scoreGauge = nullptr;
    std::vector<MissionInfo*> m_missionInfos;
    Engine::Object* m_excitedAnchor = nullptr;
    Engine::Label* m_excitedText = nullptr;
    std::vector<std::string> m_excitedTexts;
    Engine::Object* m_comboAnchor = nullptr;
    Engine::Label* m_comboText = nullptr;
    Engine::Object* m_movesWarningIndicator = nullptr;
    Engine::Object* m_skipGroup = nullptr;
    Engine::Object* m_skipIndicator = nullptr;
    Engine::Button* m_skipButton = nullptr;
    Engine::Object* m_characterAnchor = nullptr;
    Engine::Object* m_itemGroup = nullptr;
    std::vector<ItemInfo*> m_itemInfos;
    bool IsActivatedItemGroup = false;
};

} // namespace ZorvKel3
