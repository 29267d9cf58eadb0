#pragma once

// The level map of the lobby: a tall scrolled view of the normal levels, one page for each episode of fifteen, laid
// out from the level list and the map's settings (each page's picture and the places of its fifteen stops). Only
// the pages in and next to the view are built, taken from a small pool as the view scrolls, so a map of a thousand
// levels costs what one of a hundred does. The controller places the marker on the current level, scrolls to a
// level, walks the marker from one level to the next with an unlock effect, and reports the level chosen.

#include "content/LevelData.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace Engine {
class ScrollView;
}

namespace ZorvKel3 {

class LevelIndicator;
class LevelInfo;
class MapPage;

// One page of the map as the settings give it.
struct MapPageLayout {
    int m_episode = 0;
    std::string m_page;
    std::string m_background;
    std::vector<Engine::Vec2> m_buttons;
};

// The map's settings: "settings/map.json", pages in order from the foot of the map.
struct MapLayout {
    static constexpr float PAGE_WIDTH = 1080;
    static constexpr float PAGE_HEIGHT = 1920;

    std::vector<MapPageLayout> m_pages;

    static const MapLayout& Game();
    static MapLayout Parse(std::string_view json);
    int LevelsPerPage() const { return m_pages.empty() ? 15 : static_cast<int>(m_pages[0].m_buttons.size()); }
    // The design of the page that holds a page index; the designs repeat past the last.
    const MapPageLayout* PageDesign(int pageIndex) const;
    // A level's place in the whole map, from its foot, x from the map's middle.
    Engine::Vec2 LevelPosition(int level) const;
};

class MapController : public Engine::CanvasElement {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void OnLateFrame() override;

    void FocuseTo(int level);
    void MoveToLevel(int level, bool isPlay);
    void ScrollToFocusedLevel();
    LevelInfo* FindLevel(int level) const;
    void ScrollTo(int level, bool isSmooth);

    // How many pages the map holds, and how many are built now.
    int PageCount() const;
    int BuiltPageCount() const;
    // The view's edges and the content's offset, in the view's design pixels.
    Engine::Rect ViewRect() const;
    float ContentOffset() const;

    static inline bool IsBusy = false;
    static inline int CurLevel = 0;
    bool IsStarted = false;

private:
    Engine::Routine MovingToLevel(int level, bool isPlay);
    float ContentYFor(int level) const;
    void FitContent();
    void SetContentY(float y);
    void BuildVisiblePages();
    MapPage* TakePage();

    float m_mapWidth = 1080;
    Engine::Object* m_contents = nullptr;
    Engine::Object* m_pagesRoot = nullptr;
    LevelIndicator* m_indicator = nullptr;
    Engine::ScrollView* m_scrollRect = nullptr;
    const Engine::Template* m_pageTemplate = nullptr;
    const Engine::Template* m_fxUnlockPrefab = nullptr;
    std::vector<MapPage*> m_pages;
    int m_reservedLevel = 0;
    Engine::TweenHandle m_scrollTween;
};

} // namespace ZorvKel3
