#include "framework/ui/Kit.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteValue.h"

namespace ZorvFrame::UI {

namespace {

const bool REGISTERED =
    Engine::RegisterNode<TextButton>("TextButton") && Engine::RegisterNode<DialogFrame>("DialogFrame");

void ShowText(Engine::Label& label, std::string_view text)
{
    if (!text.empty() && text[0] == '@')
        label.SetTextId(text.substr(1));
    else
        label.SetText(std::string(text));
}

} // namespace

void TextButton::Bind(Engine::Binder& binder)
{
    Button::Bind(binder);
    binder.Field("sprite", m_sprite);
    binder.Field("pressedSprite", m_pressedSprite);
    binder.Field("text", m_text);
    binder.Ref("faceImage", m_face, false);
    binder.Ref("captionLabel", m_caption, false);
}

void TextButton::OnCreate()
{
    Button::OnCreate();
    if (m_face && m_sprite)
        m_face->SetSprite(m_sprite);
    if (m_caption && !m_text.empty())
        ShowText(*m_caption, m_text);
}

void TextButton::SetText(std::string_view text)
{
    m_text.assign(text);
    if (m_caption)
        ShowText(*m_caption, text);
}

void TextButton::ShowPressed(bool pressed)
{
    if (m_face && m_sprite)
        m_face->SetSprite(pressed && m_pressedSprite ? m_pressedSprite : m_sprite);
}

void TextButton::OnPointerDown(const Engine::PointerData& data)
{
    Button::OnPointerDown(data);
    if (IsInteractable())
        ShowPressed(true);
}

void TextButton::OnPointerUp(const Engine::PointerData& data)
{
    Button::OnPointerUp(data);
    ShowPressed(false);
}

void DialogFrame::Bind(Engine::Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Field("title", m_title);
    binder.Field("frameSize", m_frameSize);
    binder.Field("closeButton", m_closeButton);
    binder.Ref("frame", m_frame);
    binder.Ref("titleLabel", m_titleLabel);
    binder.Ref("ribbon", m_ribbon, false);
    binder.Ref("close", m_close, false);
}

void DialogFrame::OnCreate()
{
    CanvasElement::OnCreate();
    if (m_frameSize != Engine::Vec2(0)) {
        if (auto* rect = m_frame->GetComponent<Engine::RectTransform>())
            rect->SetSizeDelta(m_frameSize);
    }
    SetTitle(m_title);
    if (m_close)
        m_close->SetActive(m_closeButton);
}

void DialogFrame::SetTitle(std::string_view title)
{
    m_title.assign(title);
    if (m_titleLabel)
        ShowText(*m_titleLabel, title);
    // A dialog without a title has no ribbon.
    if (m_ribbon)
        m_ribbon->SetActive(!title.empty());
}

} // namespace ZorvFrame::UI
