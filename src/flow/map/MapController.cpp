/*
 * Turns level numbers into places on a tall column of pages, scrolls that column and keeps pages
 * built around the view. MapLayout supplies the places from the settings; ContentYFor converts a
 * place into a content offset, and SetContentY hands it to the scroll view. Late in each frame the
 * content's height is refitted and pages are recycled to match the offset, so scrolling code need
 * not build pages itself. MoveToLevel runs the walk as a timed routine and holds the static IsBusy
 * meanwhile, which makes the stops ignore presses.
 */
#include "flow/map/MapController.h"

#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "content/LevelManager.h"
#include "content/Player.h"
#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/platform/Console.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "flow/map/LevelIndicator.h"
#include "flow/map/LevelInfo.h"
#include "flow/map/MapPage.h"
#include "framework/sound/SoundManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace ZorvKel3 {

using Engine::Seconds;
using Engine::Vec2;

namespace {

const bool REGISTERED = Engine::RegisterNode<MapController>("MapController");

// How far below the view's middle a focused level comes to rest, in design pixels.
constexpr float FOCUS_BELOW_MIDDLE = 300;
// How many pages past the view's edges are kept built, so that a quick scroll finds them ready.
constexpr float BUILD_MARGIN_PAGES = 0.5f;

// Without a level list the count is zero, so MovingToLevel refuses every level and PageCount falls
// back to one page.
int MaxLevel()
{
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->GetMaxLevel(LevelData::Mode::Normal) : 0;
}

} // namespace

MapLayout MapLayout::Parse(std::string_view json)
{
    MapLayout layout;
    // With exceptions turned off, text that is not valid JSON yields a discarded value, which
    // fails the object test and gives an empty layout.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object() || !document.contains("pages") || !document["pages"].is_array())
        return layout;
    for (const nlohmann::json& page : document["pages"]) {
        MapPageLayout design;
        design.m_episode = page.value("episode", 0);
        design.m_page = page.value("page", std::string());
        design.m_background = page.value("background", std::string());
        if (page.contains("buttons") && page["buttons"].is_array()) {
            for (const nlohmann::json& button : page["buttons"]) {
                // An entry that is not a pair of numbers is skipped, and the stops after it move
                // down one index.
                if (button.is_array() && button.size() == 2 && button[0].is_number() && button[1].is_number())
                    design.m_buttons.emplace_back(button[0].get<float>(), button[1].get<float>());
            }
        }
        // Pages without stops are dropped. LevelsPerPage reads the first page's stop count and is
        // used as a divisor, so it must not be zero.
        if (!design.m_buttons.empty())
            layout.m_pages.push_back(std::move(design));
    }
    return layout;
}

const MapLayout& MapLayout::Game()
{
    // The file is read on the first call and the result kept for the run, even when it is empty;
    // the error is therefore reported once.
    static const MapLayout layout = [] {
        const auto file = Engine::Folders::Current().Resources() / "settings" / "map.json";
        std::ifstream stream(file);
        std::stringstream text;
        text << stream.rdbuf();
        MapLayout read = Parse(text.str());
        if (read.m_pages.empty())
            Engine::Console::Current().Error("The level map's settings are missing or broken: " + file.string());
        return read;
    }();
    return layout;
}

const MapPageLayout* MapLayout::PageDesign(int pageIndex) const
{
    if (m_pages.empty() || pageIndex < 0)
        return nullptr;
    // With four designs, page index 5 uses design 1.
    return &m_pages[static_cast<size_t>(pageIndex) % m_pages.size()];
}

Vec2 MapLayout::LevelPosition(int level) const
{
    const int perPage = LevelsPerPage();
    // With 15 stops a page, level 17 is stop 1 of page 1, so its y is 1920 plus the button's y; a
    // button x of 540 becomes 0. Levels below 1 are placed as level 1.
    const int page = std::max(0, level - 1) / perPage;
    const MapPageLayout* design = PageDesign(page);
    if (!design)
        return Vec2(0);
    const size_t stop = static_cast<size_t>(std::max(0, level - 1) % perPage);
    // The first page sets the count for all, so a design with fewer stops can be asked for one it
    // lacks; that level goes to the middle of the page's foot.
    const Vec2 button = stop < design->m_buttons.size() ? design->m_buttons[stop] : Vec2(PAGE_WIDTH / 2, 0);
    return {button.x - PAGE_WIDTH / 2, static_cast<float>(page) * PAGE_HEIGHT + button.y};
}

void MapController::Bind(Engine::Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Field("mapWidth", m_mapWidth);
    binder.Ref("contents", m_contents);
    binder.Ref("pagesRoot", m_pagesRoot);
    binder.Ref("indicator", m_indicator);
    binder.Ref("scrollRect", m_scrollRect);
    binder.Field("pageTemplate", m_pageTemplate);
    binder.Field("fxUnlockPrefab", m_fxUnlockPrefab);
}

int MapController::PageCount() const
{
    const int perPage = MapLayout::Game().LevelsPerPage();
    // Rounds up: 31 levels at 15 a page give 45 / 15 = 3 pages.
    return std::max(1, (MaxLevel() + perPage - 1) / perPage);
}

int MapController::BuiltPageCount() const
{
    // Pages waiting in the pool stay in the list with index -1.
    return static_cast<int>(std::ranges::count_if(m_pages, [](const MapPage* page) { return page->PageIndex() >= 0; }));
}

Engine::Rect MapController::ViewRect() const
{
    return m_scrollRect->Rect().LocalRect();
}

float MapController::ContentOffset() const
{
    return m_contents->LocalPosition().y;
}

void MapController::OnCreate()
{
    CanvasElement::OnCreate();
    FitContent();
    m_indicator->Initialize(this, 260, 300);
}

// The content is at least as tall as the view, so that a short map rests at its foot on a tall screen.
void MapController::FitContent()
{
    const float height = std::max(static_cast<float>(PageCount()) * MapLayout::PAGE_HEIGHT, ViewRect().Size().y);
    // FitContent runs late in each frame, so the size is written only when it has changed.
    if (auto* rect = m_contents->GetComponent<Engine::RectTransform>(); rect && rect->Size().y != height)
        rect->SetSizeDelta({MapLayout::PAGE_WIDTH, height});
}

void MapController::OnFirstFrame()
{
    FitContent();
    IsStarted = true;
    // A focus asked for before this frame was merely noted by FocuseTo; it is carried out now that
    // the content has its height.
    if (m_reservedLevel > 0)
        FocuseTo(m_reservedLevel);
}

void MapController::OnDisabled()
{
    // A walk cut short by leaving the lobby must not leave the map deaf to presses.
    StopAllRoutines();
    if (IsBusy) {
        IsBusy = false;
        m_scrollRect->SetVertical(true);
    }
    m_scrollTween.Kill();
    CanvasElement::OnDisabled();
}

float MapController::ContentYFor(int level) const
{
    const Engine::Rect view = m_scrollRect->Rect().LocalRect();
    // Solves offset + level y = centre - 300. With the view's centre at 0 and a level at y 2500,
    // the offset is -2800, and the level appears at -300.
    return view.Center().y - FOCUS_BELOW_MIDDLE - MapLayout::Game().LevelPosition(level).y;
}

void MapController::SetContentY(float y)
{
    // The view keeps the content within its bounds: its foot at most at the view's foot, its top at least at the
    // view's top.
    const Engine::Rect view = ViewRect();
    // The distance the content can travel. Three pages are 5760 tall, so a view of 1920 from -960
    // leaves 3840; an offset of -2880 then gives (-960 + 2880) / 3840 = 0.5, halfway up.
    const float room =
        std::max(static_cast<float>(PageCount()) * MapLayout::PAGE_HEIGHT, view.Size().y) - view.Size().y;
    // Content no taller than the view cannot scroll, and the division below needs a room above
    // zero.
    if (room <= 0)
        return;
    // A walk scrolls while vertical dragging is off, so the flag is raised for this write and then
    // put back as it was.
    const bool vertical = m_scrollRect->Vertical();
    m_scrollRect->SetVertical(true);
    m_scrollRect->SetNormalizedPosition({0, std::clamp((view.min.y - y) / room, 0.0f, 1.0f)});
    m_scrollRect->SetVertical(vertical);
}

void MapController::FocuseTo(int level)
{
    if (!IsStarted) {
        m_reservedLevel = level;
        return;
    }
    m_reservedLevel = 0;
    m_indicator->SetPosition(MapLayout::Game().LevelPosition(level));
    ScrollTo(level, false);
}

void MapController::ScrollTo(int level, bool isSmooth)
{
    // An earlier scroll still running would pull the content towards its own target.
    m_scrollTween.Kill();
    const float target = ContentYFor(level);
    if (!isSmooth) {
        SetContentY(target);
        // A jump builds its pages at once, so FindLevel can find the level straight after; a
        // smooth scroll leaves that to the late frames.
        BuildVisiblePages();
        return;
    }
    m_scrollTween = Engine::Tween(*this).To([this] { return m_contents->LocalPosition().y; },
                                            [this](float y) { SetContentY(y); }, target, 0.3f);
}

void MapController::ScrollToFocusedLevel()
{
    ScrollTo(Player::CurrentLevel(), true);
}

// Null when the level's page is not built at the moment, so callers must check the result.
LevelInfo* MapController::FindLevel(int level) const
{
    for (const MapPage* page : m_pages) {
        if (page->PageIndex() >= 0) {
            if (LevelInfo* node = page->FindLevel(level))
                return node;
        }
    }
    return nullptr;
}

void MapController::MoveToLevel(int level, bool isPlay)
{
    StartRoutine("MoveToLevel", MovingToLevel(level, isPlay));
}

Engine::Routine MapController::MovingToLevel(int level, bool isPlay)
{
    // Read before the current level changes, because the stop left behind is refreshed at the end.
    const int from = Player::CurrentLevel();
    m_indicator->SetPosition(MapLayout::Game().LevelPosition(from));
    // Past the last level there is nowhere to walk: the player stays on the last one.
    if (level < 1 || level > MaxLevel())
        co_return;

    IsBusy = true;
    ScrollTo(level, true);
    // The player cannot drag the map during the walk. The wait after it matches the scroll's 0.3
    // s, by which time the target's page should be built.
    m_scrollRect->SetVertical(false);
    co_await Seconds(0.3f);

    ContentsSetting* contents = ContentsSetting::Instance();
    // A level with a clear record skips the unlock and its half second: the walk takes 1.5 s for
    // it and 2 s for a new one.
    if (!Player::GetClearInfo(level)) {
        if (LevelInfo* to = FindLevel(level))
            to->Unlock(m_fxUnlockPrefab);
        if (contents)
            ZorvFrame::Sound::SoundManager::Play(contents->m_sfxUIMapUnlock);
        co_await Seconds(0.5f);
    }
    if (contents)
        ZorvFrame::Sound::SoundManager::Play(contents->m_sfxUIMapMoving);
    co_await Seconds(0.2f);

    m_indicator->MovePosition(MapLayout::Game().LevelPosition(level));
    // As long as the marker's tween in LevelIndicator::MovePosition; change the two together.
    co_await Seconds(0.75f);

    // Must come before the two UpdateData calls, which compare each stop with the current level to
    // pick its button picture.
    Player::SetCurrentLevel(level);
    EventMessenger::Broadcast(Message::FocusedLevel);
    if (LevelInfo* node = FindLevel(from))
        node->UpdateData();
    if (LevelInfo* node = FindLevel(level))
        node->UpdateData();
    co_await Seconds(0.25f);

    // Released before the choice is broadcast, so that listeners find the map no longer busy.
    IsBusy = false;
    m_scrollRect->SetVertical(true);
    if (isPlay) {
        CurLevel = level;
        EventMessenger::Broadcast(Message::SelectLevel);
    }
}

void MapController::OnLateFrame()
{
    FitContent();
    BuildVisiblePages();
}

// Prefers a page marked free and instantiates the template when there is none, so the pool grows
// to the largest number needed at once. A reused page may still be inactive; the caller activates
// it.
MapPage* MapController::TakePage()
{
    for (MapPage* page : m_pages) {
        if (page->PageIndex() < 0)
            return page;
    }
    if (!m_pageTemplate)
        return nullptr;
    Engine::Object& object = m_pageTemplate->Instantiate(m_pagesRoot);
    object.SetActive(true);
    MapPage* page = object.GetComponent<MapPage>();
    if (page)
        m_pages.push_back(page);
    return page;
}

void MapController::BuildVisiblePages()
{
    const Engine::Rect view = m_scrollRect->Rect().LocalRect();
    const float contentY = m_contents->LocalPosition().y;
    const float margin = BUILD_MARGIN_PAGES * MapLayout::PAGE_HEIGHT;
    // Subtracting the offset turns the view's edges into heights on the content. With a view from
    // -960 to 960, a margin of 960 and an offset of -2880, the edges fall at 0.5 and 2.5 pages, so
    // pages 0 to 2 are kept.
    const int first =
        std::max(0, static_cast<int>(std::floor((view.min.y - margin - contentY) / MapLayout::PAGE_HEIGHT)));
    const int last = std::min(PageCount() - 1,
                              static_cast<int>(std::floor((view.max.y + margin - contentY) / MapLayout::PAGE_HEIGHT)));
    // Pages that left the view go back to the pool.
    for (MapPage* page : m_pages) {
        if (page->PageIndex() >= 0 && (page->PageIndex() < first || page->PageIndex() > last)) {
            // Index -1 marks the page free, and Setup returns before it reads the empty design.
            // Freeing comes before building so that the loop below can reuse these pages in the
            // same pass.
            page->Setup(-1, {}, 0);
            page->Owner().SetActive(false);
        }
    }
    const int perPage = MapLayout::Game().LevelsPerPage();
    for (int index = first; index <= last; ++index) {
        // A page already showing this index is left as it is, without a refresh of its stops.
        if (std::ranges::any_of(m_pages, [index](const MapPage* page) { return page->PageIndex() == index; }))
            continue;
        const MapPageLayout* design = MapLayout::Game().PageDesign(index);
        MapPage* page = design ? TakePage() : nullptr;
        if (!page)
            return;
        page->Owner().SetActive(true);
        // Page index 2 with 15 levels a page starts at level 31.
        page->Setup(index, *design, index * perPage + 1);
    }
}

} // namespace ZorvKel3
