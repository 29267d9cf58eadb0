/*
 * Connects the consent screens' controls to what they do. The two document buttons, shared through
 * UIStipulation, open their pages by way of SystemConfigure and do nothing while it has no
 * instance. The European screen holds its confirm button disabled until the toggle is on, while
 * the Korean one writes the answer to Options and then closes or quits. The tracking notice notes
 * its check in Options as it opens and passes its caller's callback on as the layer's close
 * callback.
 */
#include "flow/screens/UIStipulation.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Options.h"
#include "framework/core/Scene.h"
#include "framework/ui/UIManager.h"
#include "services/SystemConfigure.h"

namespace ZorvKel3 {

using ZorvFrame::Options;
using ZorvFrame::SystemConfigure;

namespace {

const bool REGISTERED = Engine::RegisterNode<UIEUStipulation>("UIEUStipulation") &&
                        Engine::RegisterNode<UIKRStipulation>("UIKRStipulation") &&
                        Engine::RegisterNode<UIAllowAppTracking>("UIAllowAppTracking");

} // namespace

void UIStipulation::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Handler("OnPrivacyPolicy", &UIStipulation::OnPrivacyPolicy);
    binder.Handler("OnTermsOfServices", &UIStipulation::OnTermsOfServices);
}

void UIStipulation::OnPrivacyPolicy()
{
    if (SystemConfigure::IsValidInstance())
        SystemConfigure::Instance()->OpenPrivacyPolicyPage();
}

void UIStipulation::OnTermsOfServices()
{
    if (SystemConfigure::IsValidInstance())
        SystemConfigure::Instance()->OpenTermsOfServicePage();
}

void UIEUStipulation::Bind(Engine::Binder& binder)
{
    // This override replaces the base Bind, so without this call the two document buttons would
    // lose their handlers.
    UIStipulation::Bind(binder);
    binder.Ref("allowText", m_allowText);
    binder.Ref("confirmButton", m_confirmButton);
    binder.Handler("OnToggleAllow", &UIEUStipulation::OnToggleAllow);
}

void UIEUStipulation::OnOpen()
{
    UIStipulation::OnOpen();
    m_closeByBackkey = false;
    m_isAllowed = false;
    // The button has to agree with m_isAllowed: both start off at each opening, and OnToggleAllow
    // changes them together.
    m_confirmButton->SetInteractable(false);
    CheckAllowed();
}

void UIEUStipulation::OnToggleAllow(bool isOn)
{
    m_isAllowed = isOn;
    m_confirmButton->SetInteractable(isOn);
    CheckAllowed();
}

void UIEUStipulation::CheckAllowed()
{
    m_allowText->SetText(m_isAllowed ? "ACCEPTED" : "I ACCEPT");
}

void UIKRStipulation::Bind(Engine::Binder& binder)
{
    UIStipulation::Bind(binder);
    binder.Handler("OnAgree", &UIKRStipulation::OnAgree);
    binder.Handler("OnReject", &UIKRStipulation::OnReject);
}

void UIKRStipulation::OnAgree()
{
    // Stored before closing, so whatever runs on the close already finds the answer in Options.
    Options::SetTermsAndPrivacyAgreed(true);
    Close();
}

void UIKRStipulation::OnReject()
{
    Options::SetTermsAndPrivacyAgreed(false);
    ZorvFrame::Scene::Quit();
}

void UIAllowAppTracking::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Handler("OnAccept", &UIAllowAppTracking::OnAccept);
}

void UIAllowAppTracking::OnOpen()
{
    UILayer::OnOpen();
    Options::UpdateAppTrackingCheck();
}

UIAllowAppTracking* UIAllowAppTracking::OPEN(std::function<void()> callback)
{
    if (!ZorvFrame::UI::UIManager::IsValidInstance())
        return nullptr;
    auto* layer = ZorvFrame::UI::UIManager::Instance()->Open<UIAllowAppTracking>("AllowAppTracking");
    // If no layer opened, the callback is dropped without being called, so a caller that waits for
    // it has to check for null.
    if (layer)
        layer->OnCloseCallback = std::move(callback);
    return layer;
}

} // namespace ZorvKel3
