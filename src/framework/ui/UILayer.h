#pragma once

// Every screen of the game is a layer: a HUD that stays alive and is reused, a popup that is made from its template
// when opened and destroyed when closed, a notice, a floating picture, or a system popup over everything. A layer
// slides or grows in when it opens and out when it closes, fading its canvas group, with a sound at each end.
// Screens derive from it and override OnOpen, OnClose, Close and Back.

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
}

namespace ZorvFrame::UI {

using UIArgs = std::vector<std::any>;

class UILayer : public Engine::CanvasElement {
public:
    enum class Type : int { Hud = 0, Popup = 1, Notification = 2, Floating = 3, SystemPopup = 4 };
    enum class AnimationType : int { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4, Center = 5 };

    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnFirstFrame() override;

    virtual void Show(AnimationType animationType, Engine::Ease easeType);
    virtual void Hide(AnimationType animationType, Engine::Ease easeType, std::function<void()> callback);
    virtual void Open(UIArgs args);
    virtual void OnOpen();
    virtual void Close();
    virtual void OnClose();
    virtual bool Back() { return false; }

    Type LayerType() const { return m_layerType; }
    void SetLayerType(Type type) { m_layerType = type; }
    bool CloseByBackkey() const { return m_closeByBackkey; }
    void SetCloseByBackkey(bool close) { m_closeByBackkey = close; }

    bool IsVisible = false;
    bool IsStarted = false;
    UIArgs Arguments;
    Engine::Vec3 DefPosition{0};
    std::function<void()> OnCloseCallback;
    std::function<void()> OnClosedCallback;
    bool IsClosing = false;

    // The argument at the index as a T, or the fallback when there is none of that type.
    template <class T>
    T Argument(size_t index, T fallback = T()) const
    {
        if (index < Arguments.size()) {
            if (const T* value = std::any_cast<T>(&Arguments[index]))
                return *value;
        }
        return fallback;
    }

    // Puts an object and everything below it on a render layer (0 to 31), the one that cameras show or leave out.
    static void SetLayer(Engine::Object& targetTransform, uint32_t layer);

protected:
    Type m_layerType = Type::Popup;
    bool m_closeByBackkey = false;
    Engine::Object* m_contentTransform = nullptr;
    float m_openAnimationDuration = 0.8f;
    Engine::Ease m_openAnimationEaseType = Engine::Ease::OutQuad;
    AnimationType m_openAnimationType = AnimationType::Bottom;
    float m_closeAnimationDuration = 0.3f;
    Engine::Ease m_closeAnimationEaseType = Engine::Ease::InQuad;
    AnimationType m_closeAnimationType = AnimationType::Bottom;
    std::string m_openClipName = "dialog_open";
    std::string m_closeClipName = "dialog_close";
    Engine::CanvasGroup* m_canvasGroup = nullptr;
    Engine::Object* m_transform = nullptr;

private:
    Engine::Object& Content() const { return m_contentTransform ? *m_contentTransform : Owner(); }
    void FadeGroup(float from, float to, float duration);
    static Engine::Vec3 Offset(AnimationType type);

    Engine::TweenHandle m_groupTween;
};

// A layer that always floats over the others, with sounds that its animations name.
class UIAnimatedPopup : public UILayer {
public:
    UIAnimatedPopup() { m_layerType = Type::Floating; }
    void OnCreate() override
    {
        UILayer::OnCreate();
        m_layerType = Type::Floating;
    }
    void PlaySfx(std::string_view sfx);
};

// Fits its rectangle into the screen's safe area, once.
class SaferectLayout : public Engine::CanvasElement {
public:
    void OnEnabled() override;
    bool IsModified = false;
};

} // namespace ZorvFrame::UI
