#pragma once

// The end of a level: "LevelResultClear" records the result, springs in the stars earned and offers the next level,
// a replay or home; "LevelResultFailed" offers a retry or home. Either returns to the lobby with the mode that
// tells it what to do next. Only a clear moves the map's marker on.

#include "content/LevelData.h"
#include "content/Player.h"
#include "framework/ui/UILayer.h"

#include <vector>

namespace Engine {
class Button;
class Label;
} // namespace Engine

namespace ZorvKel3 {

class UIResult : public ZorvFrame::UI::UILayer {
public:
    enum class ActionType : int { GiveUp = 0, Home = 1, Replay = 2, Next = 3, Retry = 4 };

    void Bind(Engine::Binder& binder) override;
    void OnOpen() override;
    void OnClose() override;

    virtual void SetInteractable(bool enable);
    void Close(ActionType actionType);
    void Close() override;
    void OnHome() { Close(m_cleared ? ActionType::Home : ActionType::GiveUp); }
    void OnReplay() { Close(ActionType::Replay); }

    ActionType Action() const { return m_actionType; }

protected:
    std::vector<Engine::Button*> m_buttons;
    ActionType m_actionType = ActionType::Home;
    bool m_cleared = false;
};

class UILevelResult : public UIResult {
public:
    void Bind(Engine::Binder& binder) override;
    void OnOpen() override;

protected:
    Engine::Label* m_levelText = nullptr;
    Engine::Label* m_scoreText = nullptr;
    int m_level = 0;
    int m_score = 0;
    int m_stars = 0;
};

class UILevelResultClear : public UILevelResult {
public:
    void Bind(Engine::Binder& binder) override;
    void OnOpen() override;
    void OnNextLevel() { Close(ActionType::Next); }

    static UILevelResultClear* OPEN(int level, const LevelData& levelData, int score, int stars);

    int AdditionalBadges() const { return m_additionalBadges; }

private:
    void Prepare();
    Engine::Routine ShowStars();

    std::vector<Engine::Object*> m_previousBadges;
    std::vector<Engine::Object*> m_thisTimeBadges;
    int m_additionalBadges = 0;
    Player::Level m_previousInfo;
};

class UILevelResultFailed : public UILevelResult {
public:
    void OnOpen() override;

    static UILevelResultFailed* OPEN(int level, const LevelData& levelData, int score, int stars);

private:
    Engine::Routine Settling();
};

} // namespace ZorvKel3
