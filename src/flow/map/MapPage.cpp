/*
 * Fills a reusable page with one stretch of levels and keeps its episode sign in the chosen
 * language. Setup is the way in: it places the page, hides the stops its design lacks, numbers the
 * rest and then refreshes them, in that order, since numbering and refreshing skip hidden stops. A
 * page index below zero marks the page as free for MapController to reuse.
 */
#include "flow/map/MapPage.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Atlas.h"
#include "engine/ui/Graphic.h"
#include "flow/map/LevelInfo.h"
#include "flow/map/MapController.h"

namespace ZorvKel3 {

using ZorvFrame::TextTable;

namespace {

const bool REGISTERED = Engine::RegisterNode<MapPage>("MapPage");

} // namespace

void MapPage::Bind(Engine::Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Ref("background", m_background);
    binder.Ref("episodeSign", m_episodeSign);
    binder.Ref("episodeText", m_episodeText);
}

void MapPage::OnCreate()
{
    CanvasElement::OnCreate();
    // The order in which the stops are collected is the order in which they are numbered and
    // matched to the design's places.
    Owner().GetComponentsInChildren(m_levelInfos, true);
    UpdateEpisodeText();
}

void MapPage::OnEnabled()
{
    CanvasElement::OnEnabled();
    m_languageCallback = TextTable::RegisterCallback([this](ZorvFrame::Language) { UpdateEpisodeText(); });
    // The language may have changed while the page was disabled and had no callback.
    UpdateEpisodeText();
}

void MapPage::OnDisabled()
{
    TextTable::UnregisterCallback(m_languageCallback);
    m_languageCallback = 0;
    CanvasElement::OnDisabled();
}

void MapPage::OnDestroyed()
{
    // The callback holds this page's pointer, so it must be gone before the page is.
    TextTable::UnregisterCallback(m_languageCallback);
    m_languageCallback = 0;
    CanvasElement::OnDestroyed();
}

void MapPage::Setup(int pageIndex, const MapPageLayout& design, int startLevel)
{
    m_pageIndex = pageIndex;
    // A freed page keeps its old level range, so PageIndex has to be checked before FindLevel's
    // answer is used.
    if (pageIndex < 0)
        return;
    m_episode = pageIndex + 1;
    Rect().SetAnchoredPosition({0, static_cast<float>(pageIndex) * MapLayout::PAGE_HEIGHT});
    m_background->SetSprite(Engine::Sprites::Find(design.m_page));
    for (size_t index = 0; index < m_levelInfos.size(); ++index) {
        const bool used = index < design.m_buttons.size();
        m_levelInfos[index]->Owner().SetActive(used);
        if (used)
            m_levelInfos[index]->Rect().SetAnchoredPosition(design.m_buttons[index]);
    }
    SetStartLevel(startLevel, LevelData::Mode::Normal);
    UpdateEpisodeText();
    Refresh();
}

int MapPage::SetStartLevel(int level, LevelData::Mode mode)
{
    // Fifteen active stops from level 16 get 16 to 30, and 31 is returned. With no active stop the
    // end falls below the start, and FindLevel finds nothing.
    m_startLevel = level;
    for (LevelInfo* node : m_levelInfos) {
        if (node->Owner().ActiveSelf())
            node->SetLevel(level++, mode);
    }
    m_endLevel = level - 1;
    return level;
}

LevelInfo* MapPage::FindLevel(int level) const
{
    if (level < m_startLevel || level > m_endLevel)
        return nullptr;
    // The offset can serve as an index because Setup hides stops from the tail, leaving the active
    // ones in front without gaps.
    const auto index = static_cast<size_t>(level - m_startLevel);
    return index < m_levelInfos.size() ? m_levelInfos[index] : nullptr;
}

void MapPage::Refresh()
{
    for (LevelInfo* node : m_levelInfos) {
        if (node->Owner().ActiveSelf())
            node->UpdateData();
    }
}

void MapPage::UpdateEpisodeText()
{
    const std::string episode = TextTable::Localize("episode");
    // The episode is -1 until the first Setup, which keeps the sign hidden on a page not yet used.
    const bool shown = m_episode > 0 && !episode.empty();
    m_episodeSign->SetActive(shown);
    if (shown)
        m_episodeText->SetText(episode + std::to_string(m_episode));
}

} // namespace ZorvKel3
