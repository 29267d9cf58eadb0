#pragma once

// The message box, the layer "Message": a caption, a message and one or two buttons. Pressing a button closes the
// box first, then runs the button's action.

#include "framework/ui/UILayer.h"

namespace Engine {
class Button;
class UIImage;
class Label;
} // namespace Engine

namespace ZorvFrame::UI {

class UIMessage : public UILayer {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnOpen() override;

private:
    void Press(bool left);

    Engine::Label* m_captionText = nullptr;
    Engine::Label* m_messageText = nullptr;
    Engine::Object* m_leftButton = nullptr;
    Engine::Label* m_leftButtonText = nullptr;
    Engine::Object* m_rightButton = nullptr;
    Engine::Label* m_rightButtonText = nullptr;
    std::function<void()> m_leftAction;
    std::function<void()> m_rightAction;
};

// The full-screen black fade between sub-scenes and scenes.
class FadeImage : public Engine::Component {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;

    void FadeSet(float alpha);
    void FadeIn(float duration, std::function<void()> action = {});
    void FadeOut(float duration, std::function<void()> action = {});
    void FadeCall(std::function<void()> action, float duration);

    float Alpha() const;

private:
    Engine::Routine Fading(float target, float duration, std::function<void()> action);
    Engine::Routine Calling(std::function<void()> action, float duration);
    void CrossFade(float target, float duration);
    void SetAlpha(float alpha);

    Engine::UIImage* m_targetImage = nullptr;
    Engine::TweenHandle m_tween;
};

} // namespace ZorvFrame::UI
