/*
 * Checks the tutorial steps that a level lays over the board: which cells they cover, what guides
 * they show, which piece they let move, and when they end. Each test puts its steps into a level,
 * calls PrepareTutorial before Start, and plays until the board waits for a move. The recording
 * screens of the testbed tell which notices were opened. The last test also goes through the
 * player's record, which is shared by all tests, so it writes an empty one back after each case.
 */
#include "board/BoardOutline.h"
#include "board/TurnTestbed.h"
#include "content/Player.h"
#include "pieces/effects/Guider.h"

#include <gtest/gtest.h>

namespace ZorvKel3::Testing {
namespace {

using Strings = std::vector<std::string>;

// Five columns and four rows without a match; the red at (3, 3) swapped up makes one in row 2.
constexpr const char* BOARD = "RGBYP / GBYPR / YRRGB / PYGRO";

// What `id` means depends on the type: for a swipe it is the index of the cell whose piece has to
// move, for an item supply the number that the unlock notice shows. `guides` are the indices of
// the cells to leave uncovered.
Tutorial Step(TutorialType type, int id, std::vector<int> guides = {}, Direction dir = Direction::Up)
{
    Tutorial step;
    step.SetType(type);
    step.SetDescription("tutorial_words");
    step.SetId(id);
    step.SetDir(dir);
    step.SetGuides(std::move(guides));
    return step;
}

LevelData TutorialLevel(std::vector<Tutorial> steps)
{
    LevelData level = TurnLevel(20, {{MissionType::Red, 99}});
    level.SetTutorial(std::move(steps));
    return level;
}

// The cells of the picture that are covered, as their indices.
std::vector<int> Covered(TurnTestbed& game)
{
    std::vector<int> covered;
    // Every slot of the board is asked, so a cell covered outside the picture would show up as an
    // extra index. The callers compare whole lists, so the order counts too: row by row, as in
    // FieldCellsExcept.
    for (const Slots::Slot* slot : game.Board().SlotList()) {
        if (slot->IsCovered())
            covered.push_back(slot->Index());
    }
    return covered;
}

std::vector<int> FieldCellsExcept(std::vector<int> left)
{
    std::vector<int> cells;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The picture is five cells wide, but the board's rows hold nine, so (3, 3) is 3 + 9 *
            // 3 = 30. The loop bounds follow the size of BOARD and have to change with it.
            const int index = x + 9 * y;
            if (std::find(left.begin(), left.end(), index) == left.end())
                cells.push_back(index);
        }
    }
    return cells;
}

TEST(Tutorial, ASwipeStepUncoversAndOutlinesItsCellsAndOnlyItsPieceMoves)
{
    // Cell 30 is (3, 3), cell 31 (4, 3); the step shows the red at (3, 3) swiped up.
    TurnTestbed game(BOARD, TutorialLevel({Step(TutorialType::Swipe, 30, {30, 31}, Direction::Up)}));
    game.Board().PrepareTutorial();
    std::vector<TutorialType> told;
    // Has to be set before Start, as the step is told while the board is on its way to the first
    // move.
    game.Board().SetOnStartTutorialCallback([&told](const Tutorial& step) { told.push_back(step.Type()); });
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));

    EXPECT_EQ(told, std::vector<TutorialType>{TutorialType::Swipe});
    EXPECT_EQ(Covered(game), FieldCellsExcept({30, 31}));
    ASSERT_NE(game.Board().GuideLine(), nullptr);
    EXPECT_TRUE(game.Board().GuideLine()->Owner().ActiveSelf());
    ASSERT_NE(game.Board().GuideLine()->Mesh(), nullptr);
    EXPECT_TRUE(game.Board().Guider()->Owner().ActiveSelf());
    // Rows count downwards, so a swipe up from (3, 3) points at (3, 2).
    EXPECT_EQ(game.Board().Guider()->TargetPosition(), game.Cell(3, 2).Position());
    EXPECT_EQ(game.Board().DesignatedElement(), game.Cell(3, 3).GetElement());
    EXPECT_EQ(game.Screens().Opened(), (Strings{"MissionBriefing", "HowToPlay:tutorial_words:bottom"}));

    // Another piece does not move; the shown one does, and the step ends with the turn.
    game.Swap(0, 0, 1, 0);
    EXPECT_EQ(game.Board().Moves(), 20);
    // The swap turns row 2 from YRRGB into YRRRB, a run of three reds, so the move is spent and 20
    // becomes 19.
    game.Swap(3, 3, 3, 2);
    game.Play(0.5f);
    EXPECT_EQ(game.Board().Moves(), 19);
    EXPECT_FALSE(game.Board().IsTutorialMode());
    EXPECT_EQ(Covered(game), std::vector<int>{});
    EXPECT_FALSE(game.Board().GuideLine()->Owner().ActiveSelf());
    EXPECT_FALSE(game.Board().Guider()->Owner().ActiveSelf());
    EXPECT_EQ(game.Board().DesignatedElement(), nullptr);
}

TEST(Tutorial, AStepWithoutGuideCellsCoversTheWholeField)
{
    TurnTestbed game(BOARD, TutorialLevel({Step(TutorialType::ItemSelect, 1)}));
    game.Board().PrepareTutorial();
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    EXPECT_TRUE(game.Board().IsItemTutorialMode());
    // With nothing left out, all 20 cells of the picture are covered, and there is no open cell to
    // draw an outline around.
    EXPECT_EQ(Covered(game), FieldCellsExcept({}));
    EXPECT_FALSE(game.Board().GuideLine()->Owner().ActiveSelf());
}

TEST(Tutorial, ASkippedTutorialShowsNoLaterStep)
{
    // The second step is a swipe that the board could show, so its absence later can only come
    // from the skip.
    TurnTestbed game(BOARD, TutorialLevel({Step(TutorialType::ItemUsing, 0), Step(TutorialType::Swipe, 30, {30})}));
    game.Board().PrepareTutorial();
    int skipped = 0;
    game.Board().SetOnSkipTutorialCallback([&skipped] { ++skipped; });
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    EXPECT_TRUE(game.Board().IsTutorialMode());
    EXPECT_TRUE(game.Board().Guider()->IsRoutineRunning(Slots::Guider::TOUCH_ROUTINE));

    game.Screens().SkipHowToPlay();
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(game.Board().IsTutorialSkip());
    EXPECT_FALSE(game.Board().IsTutorialMode());
    EXPECT_EQ(Covered(game), std::vector<int>{});
    EXPECT_FALSE(game.Screens().IsHowToPlayOpen());

    // The same swap that the second step would have asked for, made here as a free move. It
    // matches, which carries the board through a whole turn to the point where a next step could
    // start.
    game.Swap(3, 3, 3, 2);
    ASSERT_TRUE(game.PlayTurn());
    EXPECT_EQ(game.Board().Moves(), 19);
    EXPECT_FALSE(game.Board().IsTutorialMode());
    // The count has moved on to the swipe step, which is still in the level but is not shown.
    EXPECT_EQ(game.Board().TutorialStep(), 1);
}

TEST(Tutorial, TextStepsEndAsTheirWordsCloseAndItemSuppliesHandOnAtOnce)
{
    TurnTestbed game(BOARD, TutorialLevel({Step(TutorialType::ItemSupply, 2), Step(TutorialType::Text, -1)}));
    game.Board().PrepareTutorial();
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    // The supply's notice closed at once and showed the text, whose words closed at once too.
    EXPECT_EQ(game.Screens().Opened(),
              (Strings{"MissionBriefing", "ItemUnlocked:2x3", "HowToPlay:tutorial_words:bottom"}));
    // Both steps are done: 2 is one past the index of the last step.
    EXPECT_EQ(game.Board().TutorialStep(), 2);
    EXPECT_FALSE(game.Board().IsTutorialMode());
    EXPECT_EQ(Covered(game), std::vector<int>{});
}

TEST(Tutorial, ReplayingAnEarlierLevelShowsNoSteps)
{
    const struct {
        int lastLevel;
        // The testbed plays its board as level 1. A player whose last level is 0 or 1 still sees
        // the steps; from 2 on, level 1 is a replay.
        bool shown;
    } cases[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& [lastLevel, shown] : cases) {
        TurnTestbed game(BOARD, TutorialLevel({Step(TutorialType::ItemSelect, 1)}));
        std::string records;
        // Writes one entry for each level up to the last: 2 gives {"m_level":1},{"m_level":2}, and
        // 0 leaves the list empty, as for a new player.
        for (int level = 1; level <= lastLevel; ++level)
            records += (level > 1 ? "," : "") + std::string(R"({"m_level":)") + std::to_string(level) + "}";
        game.Content().WriteRecord(R"({"m_levelRecords":[)" + records + "]}");
        // Loaded before the tutorial is prepared, so that the board meets the player of this case.
        // The check after it makes sure that the record was read as meant.
        ASSERT_TRUE(Player::Load());
        ASSERT_EQ(Player::LastLevel(), lastLevel);
        game.Board().PrepareTutorial();
        game.Start();
        ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
        EXPECT_EQ(game.Board().IsTutorialMode(), shown) << lastLevel;
        // The record is the game's one; later tests start from a new player.
        game.Content().WriteRecord("{}");
        Player::Load();
    }
}

} // namespace
} // namespace ZorvKel3::Testing
