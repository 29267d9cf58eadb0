#pragma once

// One page of the level map: its picture, the episode's sign and its stops, numbered from the page's first level.

#include "content/LevelData.h"
#include "engine/ui/RectTransform.h"
#include "framework/tables/TextTable.h"

#include <vector>

namespace Engine {
class Label;
class UIImage;
} // namespace Engine

namespace ZorvKel3 {

class LevelInfo;
struct MapPageLayout;

class MapPage : public Engine::CanvasElement {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // Shows the page at an index with its design: the picture, the sign and the stops from its first level on.
    void Setup(int pageIndex, const MapPageLayout& design, int startLevel);
    // Numbers the stops from `level` on; the level after the page's last.
    int SetStartLevel(int level, LevelData::Mode mode);
    LevelInfo* FindLevel(int level) const;
    void UpdateEpisodeText();
    void Refresh();

    int PageIndex() const { return m_pageIndex; }
    int StartLevel() const { return m_startLevel; }
    int EndLevel() const { return m_endLevel; }

private:
    int m_episode = -1;
    int m_pageIndex = -1;
    Engine::UIImage* m_background = nullptr;
    Engine::Object* m_episodeSign = nullptr;
    Engine::Label* m_episodeText = nullptr;
    std::vector<LevelInfo*> m_levelInfos;
    int m_startLevel = 0;
    int m_endLevel = 0;
    ZorvFrame::TextTable::CallbackId m_languageCallback = 0;
};

} // namespace ZorvKel3
