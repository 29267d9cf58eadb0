/*
 * Shows one loading layer at a time through a static handle, which OPEN fills and both CLOSE and
 * OnClose empty. Each opening takes the next picture and its matching text from the lists bound to
 * the template.
 */
#include "flow/screens/UILoading.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteValue.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/UIManager.h"

namespace ZorvKel3 {

namespace {

const bool REGISTERED = Engine::RegisterNode<UILoading>("UILoading");

} // namespace

void UILoading::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Ref("tipText", m_tipText);
    binder.Ref("tipImage", m_tipImage);
    binder.Field("imageSrcs", m_imageSrcs);
    binder.Field("textIds", m_textIds);
}

void UILoading::OnOpen()
{
    UILayer::OnOpen();
    // A template without tip pictures shows its own picture and text.
    if (m_imageSrcs.empty())
        return;
    // The counter is static, so the order goes on across openings: with 3 pictures, a count of 4
    // gives index 1.
    const size_t index = static_cast<size_t>(s_count) % m_imageSrcs.size();
    ++s_count;
    m_tipImage->SetSprite(m_imageSrcs[index]);
    if (index < m_textIds.size())
        m_tipText->SetText(ZorvFrame::TextTable::Localize(m_textIds[index]));
}

void UILoading::OnClose()
{
    // Only the screen the handle points at clears it, so an older one closing late doesn't drop a
    // newer one.
    if (s_instance.Get() == this)
        s_instance = {};
    UILayer::OnClose();
}

UILoading* UILoading::OPEN()
{
    if (!ZorvFrame::UI::UIManager::IsValidInstance())
        return nullptr;
    UILoading* loading = ZorvFrame::UI::UIManager::Instance()->Open<UILoading>("Loading");
    s_instance = loading ? Engine::Handle<UILoading>(*loading) : Engine::Handle<UILoading>();
    return loading;
}

void UILoading::CLOSE()
{
    if (UILoading* loading = s_instance.Get())
        loading->Close();
    s_instance = {};
}

} // namespace ZorvKel3
