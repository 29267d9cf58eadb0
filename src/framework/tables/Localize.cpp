/*
 * Two label components that fetch their text from TextTable and write it to the TextLabel on their
 * own object. Each finds its label on creation, registers for language changes when enabled and
 * unregisters when disabled.
 */
#include "framework/tables/Localize.h"

#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"

namespace ZorvFrame {

void Localize::SetTextId(std::string textId)
{
    m_textId = std::move(textId);
    if (IsActiveAndEnabled())
        Refresh();
}

void Localize::OnCreate()
{
    m_uiText = Owner().GetComponent<Engine::TextLabel>();
}

void Localize::OnEnabled()
{
    // Ids start at 1, so 0 means not registered. The test keeps a repeated enable from overwriting
    // an id that is still needed to unregister.
    if (!m_callback)
        m_callback = TextTable::RegisterCallback([this](Language) { Refresh(); });
    Refresh();
}

void Localize::OnFirstFrame()
{
    Refresh();
}

void Localize::OnDisabled()
{
    TextTable::UnregisterCallback(m_callback);
    m_callback = 0;
}

void Localize::Refresh()
{
    if (!m_uiText)
        return;
    std::string text = TextTable::Localize(m_textId);
    // TextTable gives an empty text for an id whose cell is empty; the label then shows the id.
    m_uiText->SetText(text.empty() ? m_textId : std::move(text));
}

std::string Version::AppVersion()
{
    // Settings give "Velloran <version>".
    const std::string text = Engine::Settings::VersionText();
    // Without a space, rfind gives npos, which wraps to 0 when 1 is added, so the whole text is
    // returned.
    return text.substr(text.rfind(' ') + 1);
}

void Version::OnCreate()
{
    m_uiText = Owner().GetComponent<Engine::TextLabel>();
}

void Version::OnEnabled()
{
    if (!m_callback)
        m_callback = TextTable::RegisterCallback([this](Language) { Refresh(); });
}

void Version::OnFirstFrame()
{
    Refresh();
}

void Version::OnDisabled()
{
    TextTable::UnregisterCallback(m_callback);
    m_callback = 0;
}

void Version::Refresh()
{
    if (m_uiText)
        m_uiText->SetText(TextTable::Localize("version") + " " + AppVersion());
}

} // namespace ZorvFrame
