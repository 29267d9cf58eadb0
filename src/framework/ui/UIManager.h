#pragma once

// The scene's one UI manager: it owns the canvas and a root for each kind of layer, opens layers by name from the
// templates in "UI" with an argument array, keeps HUDs for reuse and a stack of open popups, answers the back key
// every frame and fits the HUD root into the safe area. Message boxes, the busy indicator and screen fades go
// through it too.

#include "engine/core/Strings.h"
#include "engine/ui/UIEvent.h"
#include "framework/core/Singletons.h"
#include "framework/ui/UILayer.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
class Canvas;
class Graphic;
class RectTransform;
struct Rect;
} // namespace Engine

namespace ZorvFrame::UI {

class FadeImage;
class UIMessage;

class UIManager : public SingletonBehaviour<UIManager> {
public:
    struct RatioConfig {
        std::string m_comment;
        float m_ratio = 0;
        float m_topOffset = 0;
        float m_bottomOffset = 0;
        float m_canvasScalerMatch = 0;
        bool m_enableBanner = false;
    };
    using Action = std::function<void()>;

    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnInitialize() override;
    void OnFrame() override;

    UILayer* Open(std::string_view uiName, UIArgs args = {});
    template <class T>
    T* Open(std::string_view uiName, UIArgs args = {})
    {
        return dynamic_cast<T*>(Open(uiName, std::move(args)));
    }
    // The stored HUD of that name, else the popup of that name on the stack, one that is not closing first.
    template <class T = UILayer>
    T* Find(std::string_view uiName) const
    {
        return dynamic_cast<T*>(FindLayer(uiName));
    }
    // A popup of that name is on the stack and not closing.
    bool IsOpen(std::string_view uiName) const;
    bool IsModalOpen() const;
    void Register(UILayer& uiLayer);
    void OnClose(UILayer& uiLayer);

    static bool UpdateSaferect(Engine::RectTransform& targetRect);

    // Message boxes: the layer "Message" with a caption, a message and one or two buttons.
    static UIMessage* MessageBox(std::string_view caption, std::string_view message);
    static UIMessage* MessageIndirect(std::string_view caption, std::string_view message);
    static UIMessage* MessageBox(std::string_view caption, std::string_view message, Action callBack,
                                 std::string_view buttonText);
    static UIMessage* MessageBoxIndirect(std::string_view caption, std::string_view message, Action callBack,
                                         std::string_view buttonText);
    static UIMessage* MessageBox(std::string_view caption, std::string_view message, Action leftButtonCallBack,
                                 std::string_view strLeftButton, Action rightButtonCallBack,
                                 std::string_view strRightButton);
    static UIMessage* MessageBoxIndirect(std::string_view caption, std::string_view message, Action leftButtonCallBack,
                                         std::string_view strLeftButton, Action rightButtonCallBack,
                                         std::string_view strRightButton);

    void ShowProgress(bool visible, bool useBlank);
    void FadeSet(float alpha);
    void FadeIn(float duration, Action action = {});
    void FadeOut(float duration, Action action = {});
    void FadeCall(Action action, float duration);

    static Engine::Camera* Camera();
    static float AspectRatio();
    float ReferenceAspectRatio() const;
    static bool HasNotch();
    // What the UI hit test finds at a screen point: the topmost target of each canvas, the topmost canvas first.
    static std::vector<Engine::Graphic*> GetRaycasts(Engine::Vec2 position);
    bool IsAvailableBanner() const { return CurrentRatioConfig && CurrentRatioConfig->m_enableBanner; }

    void SetRatioConfigs(std::vector<RatioConfig> configs) { m_ratioConfigs = std::move(configs); }
    const RatioConfig* CurrentRatioConfig = nullptr;

    Engine::UIEvent<> OnOpenPopup;
    Engine::UIEvent<> OnClosedPopup;

    Engine::Object& Root(UILayer::Type type) const;
    const std::vector<Engine::Handle<UILayer>>& PopupStack() const { return m_popupLayerStack; }
    UILayer* CurrentHud() const { return m_curHudLayer.Get(); }
    Engine::Canvas& Canvas() const { return *m_canvas; }

    static constexpr float INCH_TO_CM = 2.54f;
    // The kit's busy indicator, used when the scene names none.
    static constexpr const char* BUSY_TEMPLATE = "Busy";

private:
    UILayer* FindLayer(std::string_view uiName) const;
    Engine::Object& MakeRoot(Engine::Object*& field, const char* name);
    // The busy indicators and the fade that a scene leaves unset.
    void MakeDefaultCovers();
    static UIMessage* OpenMessage(UIArgs args);
    static std::string TextOf(std::string_view id);

    Engine::Camera* m_camera = nullptr;
    Engine::Canvas* m_canvas = nullptr;
    float m_inchToCm = INCH_TO_CM;
    float m_dragThresholdCM = 0.5f;
    Engine::Object* m_rootLayer = nullptr;
    Engine::Object* m_hudLayer = nullptr;
    Engine::Object* m_popupLayer = nullptr;
    Engine::Object* m_systemPopupLayer = nullptr;
    Engine::Object* m_notificationLayer = nullptr;
    Engine::Object* m_floatingLayer = nullptr;
    Engine::Object* m_popupStorage = nullptr;
    Engine::Object* m_blankProgressBar = nullptr;
    Engine::Object* m_systemProgressBar = nullptr;
    FadeImage* m_fadeController = nullptr;
    std::string m_uiPath = "UI";
    std::vector<RatioConfig> m_ratioConfigs;
    Engine::StringMap<Engine::Handle<UILayer>> m_storedLayerList;
    std::vector<Engine::Handle<UILayer>> m_popupLayerStack;
    Engine::Handle<UILayer> m_curHudLayer;
};

} // namespace ZorvFrame::UI
