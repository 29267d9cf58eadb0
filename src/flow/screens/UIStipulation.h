#pragma once

// The consent screens of the first start: the European one (read the privacy policy, tick to accept, confirm) and
// the Korean one (read the terms and the policy, agree or refuse and leave), and the notice shown before the
// platform's own request to track. A consent screen never closes by the back key, since any close counts as
// agreement.

#include "framework/ui/UILayer.h"

#include <functional>

namespace Engine {
class Button;
class Label;
} // namespace Engine

namespace ZorvKel3 {

class UIStipulation : public ZorvFrame::UI::UILayer {
public:
    void Bind(Engine::Binder& binder) override;
    void OnPrivacyPolicy();
    void OnTermsOfServices();
};

class UIEUStipulation : public UIStipulation {
public:
    void Bind(Engine::Binder& binder) override;
    void OnOpen() override;

    void OnToggleAllow(bool isOn);
    void CheckAllowed();
    bool IsAllowed() const { return m_isAllowed; }

private:
    Engine::Label* m_allowText = nullptr;
    Engine::Button* m_confirmButton = nullptr;
    bool m_isAllowed = false;
};

class UIKRStipulation : public UIStipulation {
public:
    void Bind(Engine::Binder& binder) override;
    void OnAgree();
    void OnReject();
};

class UIAllowAppTracking : public ZorvFrame::UI::UILayer {
public:
    void Bind(Engine::Binder& binder) override;
    void OnOpen() override;
    void OnAccept() {}

    static UIAllowAppTracking* OPEN(std::function<void()> callback);
};

} // namespace ZorvKel3
