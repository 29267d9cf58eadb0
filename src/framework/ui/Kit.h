#pragma once

// The pieces of the interface kit that screens are written with: a button with its face and caption (styled
// "go", "plain", "red" or "grey"); the dialog: a dimmer over the screen, a wood-framed paper with a ribbon title and
// a red cross, and a column that holds what the screen puts in it; the switch's sliding knob; the counter of coins
// or badges with its icon and plus; the count badge; and the busy indicator's turning ring.

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Label;
class UIImage;
struct Sprite;
} // namespace Engine

namespace ZorvFrame::UI {

class TextButton : public Engine::Button {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;

    // A text id after '@', else the text itself.
    void SetText(std::string_view text);
    Engine::Label* Caption() const { return m_caption; }

    void OnPointerDown(const Engine::PointerData& data) override;
    void OnPointerUp(const Engine::PointerData& data) override;

private:
    void ShowPressed(bool pressed);

    const Engine::Sprite* m_sprite = nullptr;
    const Engine::Sprite* m_pressedSprite = nullptr;
    std::string m_text;
    Engine::UIImage* m_face = nullptr;
    Engine::Label* m_caption = nullptr;
};

class DialogFrame : public Engine::CanvasElement {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;

    void OnFirstFrame() override;

    Engine::Object* Frame() const { return m_frame; }
    void SetTitle(std::string_view title);
    Engine::Label* TitleLabel() const { return m_titleLabel; }

private:
    void ApplyFrameSize();

    std::string m_title;
    Engine::Vec2 m_frameSize{0};
    bool m_closeButton = true;
    Engine::Object* m_frame = nullptr;
    Engine::Label* m_titleLabel = nullptr;
    Engine::Object* m_ribbon = nullptr;
    Engine::Object* m_close = nullptr;
};

// One tab of a row of them, green while chosen: <Tab text="@leaderboard_level" group="tabs" onChange="OnTab"/>.
class TabToggle : public Engine::Toggle {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;

private:
    std::string m_text;
    Engine::Label* m_caption = nullptr;
};

// Slides a switch's knob to the side of its state.
class SwitchKnob : public Engine::Component {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Follow(bool on, float duration);

    Engine::Object* m_knob = nullptr;
    Engine::Vec2 m_onPosition{36, -4};
    Engine::Vec2 m_offPosition{-36, -4};
    Engine::Toggle* m_toggle = nullptr;
    int m_listener = 0;
    Engine::TweenHandle m_tween;
};

// A count with its icon, and a plus that leads to where more is had: <Counter icon="icons/coin" onPlus="OnShop"/>.
// The number hops when it changes.
class CounterView : public Engine::CanvasElement {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;

    // Shows the number as "{0:n0}"; a change that is not the first makes the number hop.
    void SetValue(int value);
    int Value() const { return m_value; }
    Engine::Label* ValueLabel() const { return m_valueLabel; }
    Engine::Object* PlusButton() const { return m_plusButton; }

private:
    const Engine::Sprite* m_icon = nullptr;
    bool m_plus = true;
    int m_value = 0;
    bool m_shown = false;
    std::function<void()> m_onPlus;
    Engine::UIImage* m_iconImage = nullptr;
    Engine::Label* m_valueLabel = nullptr;
    Engine::Object* m_plusButton = nullptr;
    Engine::TweenHandle m_hop;
};

// The red disc with a count on it, which hides itself at nothing: <Badge text="3"/>.
class CountBadge : public Engine::CanvasElement {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void SetCount(int count);
    void SetText(std::string_view text);

private:
    std::string m_text;
    Engine::Label* m_label = nullptr;
};

// Turns the busy ring through its frames on real time, since the game's time may stand still while it waits.
class BusySpinner : public Engine::Component {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnFrame() override;

private:
    std::vector<const Engine::Sprite*> m_frames;
    float m_framesPerSecond = 12;
    Engine::UIImage* m_image = nullptr;
    double m_startTime = 0;
};

} // namespace ZorvFrame::UI
