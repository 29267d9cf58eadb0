#pragma once

// The small popups of play: the pause with the sound switches, the system pause that freezes the game while the
// app was away, the reshuffle notice, the banner of a cleared level, the continue offer of a lost level, and the
// question whether to quit.

#include "board/BoardScreens.h"
#include "framework/ui/UILayer.h"

#include <functional>

namespace Engine {
class Button;
class Label;
class Toggle;
} // namespace Engine

namespace ZorvKel3 {

class UIPause : public ZorvFrame::UI::UILayer {
public:
    void Bind(Engine::Binder& binder) override;
    void OnOpen() override;
    void Close() override;

    void OnSoundToggle(bool isOn);
    void OnMusicToggle(bool isOn);
    void OnVibrationToggle(bool isOn);
    void OnApplyOption();
    void OnHome();
    void OnRetry();

    bool IsContinue = true;

private:
    void Leave(int lobbyMode);

    Engine::Toggle* m_soundToggle = nullptr;
    Engine::Toggle* m_musicToggle = nullptr;
    Engine::Toggle* m_vibrationToggle = nullptr;
};

class UISystemPause : public ZorvFrame::UI::UILayer {
public:
    void OnOpen() override;
    void OnClose() override;
    float BefTimeScale = 1;
};

class UIShuffling : public ZorvFrame::UI::UILayer {
public:
    void OnOpen() override;
    void OnFrame() override;
    static UIShuffling* OPEN();
    static void CLOSE();

private:
    float m_shownFor = 0;
    static inline Engine::Handle<UIShuffling> s_instance;
};

// The banner over the board when the goal is reached; it leaves by itself.
class UILevelClear : public ZorvFrame::UI::UILayer {
public:
    void OnOpen() override;
    void OnFrame() override;

private:
    float m_shownFor = 0;
};

// A lost level's offer: five more moves for coins, or give up. One answer, and one charge, per offer.
class UIContinue : public ZorvFrame::UI::UILayer {
public:
    static constexpr int EXTRA_MOVES = BoardScreens::PAID_CONTINUE_MOVES;

    void Bind(Engine::Binder& binder) override;
    void OnOpen() override;
    void Close() override;

    static UIContinue* OPEN(ContinueType type, int offer, std::function<void(bool)> onAnswer);

    void OnContinue();
    void OnGiveUp();
    int Cost() const { return m_cost; }

private:
    void Answer(bool accept);

    Engine::Label* m_reasonText = nullptr;
    Engine::Label* m_costText = nullptr;
    Engine::Button* m_continueButton = nullptr;
    std::function<void(bool)> m_onAnswer;
    int m_cost = 0;
    bool m_answered = false;
};

class UIQuit : public ZorvFrame::UI::UILayer {
public:
    void Bind(Engine::Binder& binder) override;
    void OnQuit();
};

} // namespace ZorvKel3
