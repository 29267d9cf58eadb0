/*
 * Builds a playable scene in which levels run one after another without a menu. LevelCycle drives
 * it: it loads a level, hands it to the Playboard as a routine, waits for that routine, then moves
 * the board into play and watches its state for the end. PlayHud doesn't receive events; each late
 * frame it compares the board and the MissionManager with the values it last drew. BuildPlay wires
 * the parts together and must create the board before LevelCycle takes it, and PlayHud::Build must
 * run before the first late frame, because the update uses the pointers it fills.
 */
#include "flow/demo/PlayDemo.h"

#include "board/BoardScreens.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "content/LevelManager.h"
#include "engine/platform/Console.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/tables/TextTable.h"
#include "pieces/slots/Slot.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZorvKel3 {

using namespace Engine;
using ZorvFrame::TextTable;

namespace {

// The board's cells span x -6.75 to 6.75 and y -6.25 to 7.25 once it is centred; the HUD sits above it.
constexpr Vec2 FRAME_CENTRE{0, 2.3f};
// Leaves 0.55 units beside the board's outermost cells at 6.75.
constexpr float FRAME_HALF_WIDTH = 7.3f;
// Around the centre at 2.3 this shows y -6.7 to 11.3, which is 0.45 below the lowest cells and
// about 4 units above the highest ones for the HUD.
constexpr float FRAME_HALF_HEIGHT = 9.0f;
// The HUD is laid out in the 1080-pixel design width and scaled to the board's width.
constexpr float HUD_SCALE = 14.4f / 10.8f;
// The mission board, the tallest HUD box, is 2.45 high at local y 0.05. Scaled by 4/3 it covers y
// 7.63 to 10.9, between the top cells at 7.25 and the frame's edge at 11.3, so moving the HUD or
// changing its scale has to respect both limits.
constexpr Vec3 HUD_POSITION{0, 9.2f, 0};
// The design picture behind the board, 1080x1920 pixels.
constexpr Vec2 BACKGROUND_SIZE{10.8f, 19.2f};
// How long the end of a level stays on screen before the next one begins.
constexpr float NEXT_LEVEL_DELAY = 2.5f;

// Unscoped so that the values pass as the plain int layers the renderers take. The wide gap
// between CLOUD and HUD leaves room for layers in between. The score's stars share HUD_TEXT, which
// puts them above the progress fill on HUD_ICON.
enum Layer { BACKGROUND = -100, CLOUD = -95, HUD = 100, HUD_ICON = 101, HUD_TEXT = 102 };

// The sprite is looked up by name at once, so its atlas has to be loaded before this is called.
SpriteRenderer& AddSprite(Object& object, std::string_view sprite, int layer, int order = 0)
{
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(Sprites::Find(sprite));
    renderer.SetSortingLayer(layer);
    renderer.SetOrderInLayer(order);
    return renderer;
}

// The size is in the object's local units and replaces the sprite's own size, so a parent's scale
// still applies to it.
SpriteRenderer& AddSliced(Object& object, std::string_view sprite, int layer, Vec2 size)
{
    SpriteRenderer& renderer = AddSprite(object, sprite, layer);
    renderer.SetDrawMode(SpriteDrawMode::Sliced);
    renderer.SetSize(size);
    return renderer;
}

// Creates a child object for the text. Wrapping is off, so a long translation stays on one line,
// and the style's minimum of 60 percent is its room to shrink: size 40 may go down to 24, with an
// outline of 5.
TextRenderer& AddText(Object& parent, const char* name, Vec3 at, float size, Vec2 box)
{
    Object& object = Object::Create(name, &parent);
    object.SetLocalPosition(at);
    auto& text = object.AddComponent<TextRenderer>();
    TextStyle style;
    style.size = size;
    style.minSize = size * 0.6f;
    style.outlineWidth = size / 8;
    style.wrap = false;
    text.SetStyle(style);
    text.SetBoxSize(box);
    text.SetSortingLayer(HUD_TEXT);
    return text;
}

// The sprite that stands for a mission: the piece for a colour, else the cell property that it counts.
std::string MissionIcon(MissionType type)
{
    static constexpr std::array<const char*, 6> COLOURS = {"red", "yellow", "green", "blue", "purple", "orange"};
    // The colour lookup needs Red to be 1 and the six colours to follow in the order of the array:
    // Red gives index 0, Orange index 5. Reordering the enum means reordering COLOURS as well.
    const int index = static_cast<int>(type);
    if (index >= static_cast<int>(MissionType::Red) && index <= static_cast<int>(MissionType::Orange))
        return std::string("pieces/") + COLOURS[static_cast<size_t>(index - 1)];
    switch (type) {
    case MissionType::Ice:
        return "cells/ice_1";
    case MissionType::Tower:
        return "cells/tower_1";
    case MissionType::Wafer:
        return "cells/wafer_1";
    case MissionType::Cage:
        return "cells/cage_1";
    case MissionType::Locked:
        return "cells/locked_1";
    case MissionType::Ruins:
        return "cells/ruins_1";
    case MissionType::Cracker:
        return "cells/red_cracker";
    case MissionType::Breeding:
        return "cells/breeding_1";
    case MissionType::Fill:
        return "cells/fill";
    case MissionType::Covered:
        return "cells/covered_1";
    case MissionType::Obstacle:
        return "cells/block";
    default:
        return "cells/gen_prop";
    }
}

// Keeps the board and the HUD in view in any window: a narrow one shows more above and below, a wide one more of
// the background beside it.
class BoardCamera : public Component {
public:
    void OnLateFrame() override
    {
        const Vec2 screen = Camera::ScreenSize();
        // A window without height would divide by zero; the frame's own aspect stands in and gives
        // exactly FRAME_HALF_HEIGHT.
        const float aspect = screen.y > 0 ? screen.x / screen.y : FRAME_HALF_WIDTH / FRAME_HALF_HEIGHT;
        // The switch lies at an aspect of 7.3 / 9, about 0.81. At 16:9 the width needs only 4.1,
        // so the height of 9 wins; at 9:16 the width needs 7.3 / 0.5625, about 12.98, and the view
        // grows taller.
        Owner().GetComponent<Camera>()->SetOrthographicSize(std::max(FRAME_HALF_HEIGHT, FRAME_HALF_WIDTH / aspect));
    }
};

// Scales the background picture to cover whatever the camera shows, its foot on the bottom edge, so that a wide
// window loses sky rather than the meadow.
class CoverBackground : public Component {
public:
    void OnLateFrame() override
    {
        if (const Camera* camera = Camera::Main()) {
            const Rect visible = camera->VisibleWorldRect();
            // The larger ratio covers both directions. A view 32 wide and 18 high gives 2.96 and
            // 0.94, so the picture is scaled by 2.96 and is about 57 high, most of it above the
            // view.
            const float scale = std::max(visible.Size().x / BACKGROUND_SIZE.x, visible.Size().y / BACKGROUND_SIZE.y);
            Owner().SetLocalScale(scale);
            // The position is the picture's centre, so half its scaled height above the view's
            // bottom puts its foot on that edge.
            Owner().SetPosition({visible.Center().x, visible.min.y + scale * BACKGROUND_SIZE.y / 2, 0});
        }
    }
};

// The moves, the score with its stars, the level number and the missions; each text is shaped again only when
// what it shows has changed.
class PlayHud : public Component {
public:
    // Creates the fixed parts only. Texts, star positions and mission icons stay unset until the
    // first late frame that finds a board and a MissionManager.
    void Build()
    {
        Object& root = Owner();
        Object& movesBox = Object::Create("MovesBox", &root);
        movesBox.SetLocalPosition({-4.1f, 0.05f, 0});
        AddSprite(movesBox, "ui/moves_box", HUD);
        m_movesLabel = &AddText(movesBox, "MovesLabel", {0, 0.62f, 0}, 40, {2.0f, 0.5f});
        m_moves = &AddText(movesBox, "Moves", {0, -0.15f, 0}, 96, {2.0f, 1.1f});

        Object& board = Object::Create("MissionBoard", &root);
        board.SetLocalPosition({0.05f, 0.05f, 0});
        AddSliced(board, "ui/board", HUD, {4.9f, 2.45f});
        m_level = &AddText(board, "Level", {0, 0.78f, 0}, 40, {3.8f, 0.5f});
        m_missionRoot = &Object::Create("Missions", &board);
        m_missionRoot->SetLocalPosition({0, -0.15f, 0});

        Object& score = Object::Create("Score", &root);
        score.SetLocalPosition({4.0f, 0.05f, 0});
        m_scoreLabel = &AddText(score, "ScoreLabel", {0, 0.7f, 0}, 40, {2.4f, 0.5f});
        m_score = &AddText(score, "ScoreValue", {0, 0.12f, 0}, 60, {2.4f, 0.7f});
        Object& track = Object::Create("Track", &score);
        track.SetLocalPosition({0, -0.6f, 0});
        AddSliced(track, "ui/progress_track", HUD, {TRACK_WIDTH, 0.48f});
        Object& fill = Object::Create("Fill", &track);
        m_fill = &AddSliced(fill, "ui/progress_fill", HUD_ICON, {FILL_MIN, 0.34f});
        m_fillObject = &fill;
        for (size_t index = 0; index < m_stars.size(); ++index) {
            Object& star = Object::Create("Star", &track);
            star.SetLocalScale(0.42f);
            m_stars[index] = &AddSprite(star, "ui/star_empty", HUD_TEXT);
        }
    }

    void OnLateFrame() override
    {
        const Playboard* board = Playboard::Instance();
        const MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr;
        // Nothing is marked as shown before this point, so the HUD catches up fully once both
        // exist.
        if (!board || !missions)
            return;
        // The remembered language starts as English, so m_labelled is what gets the labels written
        // the first time when the game really is in English.
        if (m_shownLanguage != TextTable::CurLanguage() || !m_labelled) {
            m_shownLanguage = TextTable::CurLanguage();
            m_labelled = true;
            m_movesLabel->SetText(TextTable::Localize("moves"));
            m_scoreLabel->SetText(TextTable::Localize("score"));
            // Forgetting the level makes the next block run in this same frame, which rewrites the
            // translated level text and, through PlaceStars, the score too.
            m_shownLevel = -1;
        }
        if (board->CurLevel() != m_shownLevel) {
            m_shownLevel = board->CurLevel();
            m_level->SetText(TextTable::FormattedLocalize("level_number", m_shownLevel));
            PlaceStars(*board);
            BuildMissions(*missions);
        }
        if (board->Moves() != m_shownMoves) {
            m_shownMoves = board->Moves();
            // The raw value is remembered and only the text is held at zero, so a negative count
            // isn't redrawn each frame.
            m_moves->SetText(std::to_string(std::max(0, m_shownMoves)));
        }
        if (board->GameScore() != m_shownScore) {
            m_shownScore = board->GameScore();
            m_score->SetText(FormatComposite("{0:n0}", m_shownScore));
            ShowProgress(*board);
        }
        // Bounded by both sizes: the texts were made at the last level change and stop at
        // MAX_MISSION, while the manager's count is read live.
        for (size_t index = 0; index < m_missionCounts.size() && static_cast<int>(index) < missions->Count(); ++index) {
            const int count = std::max(0, missions->Item(static_cast<int>(index)).DisplayCount());
            if (count != m_shownCounts[index]) {
                m_shownCounts[index] = count;
                m_missionCounts[index]->SetText(std::to_string(count));
            }
        }
    }

private:
    static constexpr float TRACK_WIDTH = 2.4f;
    static constexpr float FILL_MIN = 0.34f;

    // The score's share of the third star's, with the stars at the level's three thresholds.
    float Progress(const Playboard& board, int score) const
    {
        const int top = board.LevelData().Star3Score();
        // A level without a positive third threshold counts as no progress instead of dividing by
        // zero. With 6000 for the third star, a score of 1500 gives 0.25, and anything above 6000
        // stays at 1.
        return top > 0 ? std::clamp(static_cast<float>(score) / static_cast<float>(top), 0.0f, 1.0f) : 0.0f;
    }

    void PlaceStars(const Playboard& board)
    {
        const std::array<int, 3> thresholds = {board.LevelData().Star1Score(), board.LevelData().Star2Score(),
                                               board.LevelData().Star3Score()};
        for (size_t index = 0; index < m_stars.size(); ++index) {
            const float at = Progress(board, thresholds[index]);
            // The stars run from x -1.1 to 1.0 on a track from -1.2 to 1.2. A threshold at half of
            // the third lands at -0.05, and a positive third threshold puts the last star at 1.0.
            m_stars[index]->Owner().SetLocalPosition({-TRACK_WIDTH / 2 + 0.1f + at * (TRACK_WIDTH - 0.3f), 0.05f, 0});
        }
        // The thresholds may differ while the score doesn't, so this forces the bar and the star
        // sprites to be drawn again.
        m_shownScore = -1;
    }

    void ShowProgress(const Playboard& board)
    {
        const float inner = TRACK_WIDTH - 0.14f;
        // The fill never gets narrower than it is high, so below about 15 percent progress its
        // width stays at 0.34.
        const float width = std::max(FILL_MIN, inner * Progress(board, board.GameScore()));
        m_fill->SetSize({width, 0.34f});
        // The fill is placed by its centre, so it moves as it grows to keep its left end at -1.13.
        // Half progress gives a width of 1.13 and a centre at -0.565.
        m_fillObject->SetLocalPosition({-inner / 2 + width / 2, 0.02f, 0});
        // Because of the minimum width, a score of zero would still show a stub; zero alpha hides
        // it.
        m_fill->SetColor(board.GameScore() > 0 ? Color::WHITE : Color{1, 1, 1, 0});
        const std::array<int, 3> thresholds = {board.LevelData().Star1Score(), board.LevelData().Star2Score(),
                                               board.LevelData().Star3Score()};
        for (size_t index = 0; index < m_stars.size(); ++index)
            m_stars[index]->SetSprite(
                Sprites::Find(board.GameScore() >= thresholds[index] ? "ui/star" : "ui/star_empty"));
    }

    void BuildMissions(const MissionManager& missions)
    {
        // The count texts are children of these items, so the pointers to them must be cleared
        // together with the items, before the late frame writes to them again.
        for (Object* item : m_missionItems)
            item->Destroy();
        m_missionItems.clear();
        m_missionCounts.clear();
        m_shownCounts.clear();
        const int count = std::min(missions.Count(), MissionManager::MAX_MISSION);
        const float spacing = 1.15f;
        for (int index = 0; index < count; ++index) {
            const MissionInstance& mission = missions.Item(index);
            Object& item = Object::Create("Mission", m_missionRoot);
            m_missionItems.push_back(&item);
            // Centres the row whatever its length: three missions stand at -1.15, 0 and 1.15, two
            // at -0.575 and 0.575.
            item.SetLocalPosition({(static_cast<float>(index) - static_cast<float>(count - 1) / 2) * spacing, 0, 0});
            Object& icon = Object::Create("Icon", &item);
            icon.SetLocalPosition({0, 0.15f, 0});
            SpriteRenderer& renderer = AddSprite(icon, MissionIcon(mission.Type()), HUD_ICON);
            // Sliced mode is used for its explicit size, which gives icons from different atlases
            // the same 0.95 square.
            renderer.SetDrawMode(SpriteDrawMode::Sliced);
            renderer.SetSize({0.95f, 0.95f});
            m_missionCounts.push_back(&AddText(item, "Count", {0, -0.55f, 0}, 46, {1.1f, 0.5f}));
            // Displayed counts are held at zero or more, so -1 can't match and the first
            // comparison writes the text.
            m_shownCounts.push_back(-1);
        }
    }

    TextRenderer* m_movesLabel = nullptr;
    TextRenderer* m_moves = nullptr;
    TextRenderer* m_level = nullptr;
    TextRenderer* m_scoreLabel = nullptr;
    TextRenderer* m_score = nullptr;
    SpriteRenderer* m_fill = nullptr;
    Object* m_fillObject = nullptr;
    std::array<SpriteRenderer*, 3> m_stars{};
    Object* m_missionRoot = nullptr;
    std::vector<Object*> m_missionItems;
    std::vector<TextRenderer*> m_missionCounts;
    // Runs parallel to m_missionCounts; an entry is the number that the text at the same index now
    // shows.
    std::vector<int> m_shownCounts;
    ZorvFrame::Language m_shownLanguage = ZorvFrame::Language::English;
    bool m_labelled = false;
    int m_shownLevel = -1;
    int m_shownMoves = -1;
    int m_shownScore = -1;
};

// Starts the levels one after another: the first, then the next each time one ends, round the list again.
class LevelCycle : public Component {
public:
    // Has to be called before the first frame, which starts a level on the board. The board gets a
    // plain pointer to the screens while this component owns them, so they must live as long as
    // the board uses them.
    void SetBoard(Playboard& board, std::unique_ptr<RecordingBoardScreens> screens)
    {
        m_board = &board;
        m_screens = std::move(screens);
        m_board->SetScreens(m_screens.get());
    }

    void OnFirstFrame() override { StartLevel(FirstLevel()); }

    void OnFrame() override
    {
        if (!m_board)
            return;
        // While a start is pending the play state isn't looked at, since it may still be the one
        // that ended the previous level.
        if (m_starting) {
            if (m_start.IsRunning())
                return;
            m_starting = false;
            if (m_board->IsStartFailed()) {
                Console::Current().Warning("Level " + std::to_string(m_level) + " found no move at its start.");
                // A failed start is treated like a finished level: the usual delay passes, then
                // the next level is tried.
                m_ending = true;
                m_endTime = 0;
                return;
            }
            m_board->SetState(PlayState::Prepare);
            m_board->SetState(PlayState::Briefing);
            return;
        }
        const PlayState state = m_board->CurPlayState();
        // The ended state lasts for many frames. Without the m_ending check the timer would go
        // back to zero in each of them and the next level would never come.
        if (!m_ending && (state == PlayState::LevelClear || state == PlayState::LevelFailed)) {
            m_ending = true;
            m_endTime = 0;
        }
        if (m_ending) {
            m_endTime += Time::DeltaTime();
            if (m_endTime >= NEXT_LEVEL_DELAY)
                StartLevel(NextLevel(m_level));
        }
    }

private:
    static const LevelManager::LevelInfo* Info(size_t index)
    {
        const LevelManager* levels = LevelManager::Instance();
        return levels && index < levels->m_levelList.size() ? &levels->m_levelList[index] : nullptr;
    }

    static int FirstLevel()
    {
        const LevelManager::LevelInfo* first = Info(0);
        return first ? first->m_level : 1;
    }

    // Follows the order of the list, not the numbers: in a list of 1, 5, 3, level 5 leads to 3.
    // The last level and one that isn't listed lead to the first. A number listed twice continues
    // from its first place.
    static int NextLevel(int level)
    {
        const LevelManager* levels = LevelManager::Instance();
        if (!levels)
            return level;
        const auto& list = levels->m_levelList;
        // Adding one to the index, rather than subtracting one from the size, keeps an empty list
        // from wrapping round to a huge bound.
        for (size_t index = 0; index + 1 < list.size(); ++index) {
            if (list[index].m_level == level)
                return list[index + 1].m_level;
        }
        return FirstLevel();
    }

    void StartLevel(int level)
    {
        m_ending = false;
        const LevelManager* levels = LevelManager::Instance();
        std::optional<LevelData> data = levels ? levels->LoadLevel(level, LevelData::Mode::Normal) : std::nullopt;
        m_level = level;
        if (!data) {
            Console::Current().Error("Level " + std::to_string(level) + " cannot be loaded.");
            // Setting the time to the full delay skips an unloadable level on the next frame. The
            // first level is excepted, so a list in which nothing loads doesn't log errors frame
            // after frame.
            m_ending = level != FirstLevel();
            m_endTime = NEXT_LEVEL_DELAY;
            return;
        }
        // The level data is moved into the routine and must not be read afterwards. OnFrame polls
        // m_start to learn when the routine has ended.
        m_start = m_board->StartRoutine(m_board->StartImpl(std::move(*data), level, LevelData::Mode::Normal));
        m_starting = true;
    }

    Playboard* m_board = nullptr;
    std::unique_ptr<RecordingBoardScreens> m_screens;
    RoutineRef m_start;
    bool m_starting = false;
    bool m_ending = false;
    float m_endTime = 0;
    int m_level = 1;
};

void LoadContents()
{
    // Building the scene again must not load the contents twice. The flag is set before the
    // loading, so a failure is reported once and not retried.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    static TextTable texts = TextTable::LoadResources();
    texts.Initialize();
    if (!ContentsSetting::LoadGameContents())
        Console::Current().Error("The game's contents could not be loaded.");
}

void BuildBackground()
{
    Object& background = Object::Create("Background");
    background.SetPosition({FRAME_CENTRE, 0});
    AddSprite(background, "play1/background", BACKGROUND);
    background.AddComponent<CoverBackground>();

    Object& cloud = Object::Create("Cloud", &background);
    // A child of the background, so its place and drift are in the picture's units and scale with
    // it. It hangs near the top, and a wide window that crops the sky loses the cloud too.
    cloud.SetLocalPosition({-2.5f, 7.6f, 0});
    AddSprite(cloud, "play1/cloud", CLOUD);
    // The cloud drifts slowly across the sky and back.
    Tween(cloud).LocalMoveX(2.5f, 40).Ease(Ease::InOutSine).Loops(INFINITE_LOOPS, LoopType::Yoyo);
}

void BuildPlay()
{
    // Comes first because the HUD's texts and the levels rely on the loaded tables.
    LoadContents();

    Object& cameraObject = Object::Create("Camera");
    cameraObject.SetPosition({FRAME_CENTRE, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetBackground({0.55f, 0.8f, 0.95f, 1});
    cameraObject.AddComponent<BoardCamera>();

    BuildBackground();

    Object& root = Object::Create("Playboard");
    Playboard& board = root.AddComponent<Playboard>();
    root.AddComponent<MissionManager>();
    Object& anchor = Object::Create("Field", &root);
    board.SetFieldAnchor(anchor);
    std::vector<Slots::Slot*> slots;
    // The slots are handed over in index order, one for each cell, so a slot's place in the vector
    // is its cell index.
    for (int index = 0; index < LevelData::CELLS; ++index)
        slots.push_back(&Object::Create("Slot" + std::to_string(index), &anchor).AddComponent<Slots::Slot>());
    board.SetSlots(slots);

    Object& hud = Object::Create("Hud");
    hud.SetPosition(HUD_POSITION);
    hud.SetLocalScale(HUD_SCALE);
    hud.AddComponent<PlayHud>().Build();

    Object::Create("Levels").AddComponent<LevelCycle>().SetBoard(board, std::make_unique<RecordingBoardScreens>());
}

} // namespace

void RegisterPlayDemo(World& world)
{
    SceneDefinition scene;
    scene.name = "play";
    scene.build = BuildPlay;
    // The builders and the HUD find sprites by name in these atlases, so a new sprite group needs
    // its own load here.
    scene.preparation = {[] { Sprites::Load("pieces"); },   [] { Sprites::Load("cells"); },
                         [] { Sprites::Load("kinds"); },    [] { Sprites::Load("fx"); },
                         [] { Sprites::Load("specials"); }, [] { Sprites::Load("ui"); },
                         [] { Sprites::Load("play1"); }};
    world.RegisterScene(std::move(scene));
}

} // namespace ZorvKel3
