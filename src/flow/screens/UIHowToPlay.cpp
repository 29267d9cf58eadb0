/*
 * Shows one tutorial text at a time, tracked by a shared handle. OPEN closes the previous layer
 * before it opens the next, and skip, continue and a close by code differ in which callbacks they
 * let run.
 */
#include "flow/screens/UIHowToPlay.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/UIManager.h"

namespace ZorvKel3 {

namespace {

const bool REGISTERED = Engine::RegisterNode<UIHowToPlay>("UIHowToPlay");

} // namespace

void UIHowToPlay::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Ref("descText", m_descText);
    binder.Ref("continueGroup", m_continueGroup);
    binder.Ref("skipButton", m_skipButton);
    binder.Handler("OnSkip", &UIHowToPlay::OnSkip);
}

UIHowToPlay* UIHowToPlay::OPEN(const std::string& descId, bool isTop, bool withButton)
{
    CLOSE();
    if (!ZorvFrame::UI::UIManager::IsValidInstance())
        return nullptr;
    auto* layer = ZorvFrame::UI::UIManager::Instance()->Open<UIHowToPlay>(isTop ? "HowToPlayTop" : "HowToPlayBottom",
                                                                          {descId, withButton});
    // A failed open leaves an empty handle, so Instance() gives null.
    s_instance = layer ? Engine::Handle<UIHowToPlay>(*layer) : Engine::Handle<UIHowToPlay>();
    return layer;
}

void UIHowToPlay::CLOSE()
{
    if (UIHowToPlay* layer = s_instance.Get()) {
        // Closed by the tutorial itself: the step's own continue does not run.
        layer->OnCloseCallback = {};
        layer->OnClosedCallback = {};
        layer->Close();
    }
    s_instance = {};
}

// Reads the two arguments in the order OPEN passes them: text id, then button flag.
void UIHowToPlay::OnOpen()
{
    UILayer::OnOpen();
    m_descId = Argument<std::string>(0);
    const bool withButton = Argument<bool>(1);
    m_descText->SetText(ZorvFrame::TextTable::Localize(m_descId));
    for (Engine::Object* part : m_continueGroup)
        part->SetActive(withButton);
}

void UIHowToPlay::OnClose()
{
    // A newer layer may already hold the handle while this one finishes closing, so only its own
    // entry is cleared.
    if (s_instance.Get() == this)
        s_instance = {};
    UILayer::OnClose();
}

void UIHowToPlay::OnSkip()
{
    // A second press during closing is ignored, so the skip runs once.
    if (IsClosing)
        return;
    // The callback is copied before Close so that it can still be called afterwards. The closed
    // callback is emptied, or skipping would also continue the step.
    const std::function<void()> skip = OnSkipCallback;
    OnClosedCallback = {};
    Close();
    if (skip)
        skip();
}

} // namespace ZorvKel3
