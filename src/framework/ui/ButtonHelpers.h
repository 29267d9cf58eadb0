#pragma once

// What layer templates attach to buttons and toggles: greying out a button's icon and label with it, the press
// animation and sound, a button drawn with its own normal and disabled pictures, a cool-down after a press, a
// button with its action in a subclass, and a toggle's off picture.

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

#include <string>

namespace Engine {
class Animator;
class UIImage;
class Label;
struct Sprite;
} // namespace Engine

namespace ZorvFrame::UI {

class ButtonExt {
public:
    static void SetInteractable(Engine::Button& button, bool interactable);
};

class ButtonIcon : public Engine::Component {
public:
    void OnCreate() override;
    void SetInteractable(const Engine::Button& button, bool interactable);

private:
    Engine::UIImage* m_image = nullptr;
};

class ButtonText : public Engine::Component {
public:
    void OnCreate() override;
    void SetInteractable(const Engine::Button& button, bool interactable);

private:
    Engine::Label* m_text = nullptr;
    Engine::Color m_defColot;
};

// Listens to the click of a button or the change of a toggle on its object while it is enabled.
class ButtonListener : public Engine::Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;

protected:
    virtual void OnPressed() = 0;

private:
    int m_clickListener = 0;
    int m_changeListener = 0;
};

class ButtonAnimation : public ButtonListener {
public:
    void OnCreate() override;
    void SetInteractable(bool interactable);

protected:
    void OnPressed() override;

private:
    Engine::Animator* m_animator = nullptr;
};

class ButtonSound : public ButtonListener {
public:
    void Bind(Engine::Binder& binder) override;

protected:
    void OnPressed() override;

private:
    std::string m_sfxName = "button_normal";
};

class AnimatedButton : public Engine::Button {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void SetInteractable(bool interactable) override;
    void UpdateInteractable();

protected:
    void OnClicked() override;

private:
    Engine::UIImage* m_image = nullptr;
    const Engine::Sprite* m_normalSprite = nullptr;
    const Engine::Sprite* m_disabledSprite = nullptr;
    Engine::Animator* m_animator = nullptr;
    Engine::Color m_disableColor = Engine::Color::WHITE;
};

class ButtonCoolTimer : public Engine::Component {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    void OnClick();

    Engine::UIImage* m_coolTimeImage = nullptr;
    float m_intervalTime = 1;
    double m_latestClickTime = 0;
    Engine::Button* m_button = nullptr;
};

class ButtonExecutor : public Engine::Component {
public:
    void OnFirstFrame() override;

protected:
    virtual void OnButtonClick() {}
    Engine::Button* button = nullptr;
};

class ToggleImage : public Engine::Component {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnEnabled() override;

private:
    void Apply(bool on);

    Engine::UIImage* m_offImage = nullptr;
    Engine::Toggle* m_toggle = nullptr;
};

} // namespace ZorvFrame::UI
