/*
 * Starts levels obtained from LevelManager on a TurnTestbed board and checks the state they settle
 * into. The first test takes levels 1 to 3 through StartImpl and StartRoutine, plays half a
 * second, and compares the slots, moves and errors with the loaded LevelData. The second replaces
 * the cell properties of level 1 before the start and checks where the field anchor ends up.
 */
#include "TurnTestbed.h"
#include "content/LevelManager.h"
#include "pieces/PieceTemplates.h"

#include <gtest/gtest.h>

namespace ZorvKel3::Testing {
namespace {

bool AnyReadyMatch(Playboard& board)
{
    for (const Slots::Slot* slot : board.SlotList()) {
        if (!slot->FindMatchesAround(2).empty())
            return true;
    }
    return false;
}

TEST(LevelStart, BuildsTheFirstLevelsPlayableAndWithoutReadyMatches)
{
    for (const int number : {1, 2, 3}) {
        TurnTestbed game("", TurnLevel(20, {}), LevelData::Mode::Normal, true);
        const std::optional<LevelData> level = LevelManager::Instance()->LoadLevel(number, LevelData::Mode::Normal);
        ASSERT_TRUE(level) << number;
        game.Board().StartRoutine(game.Board().StartImpl(*level, number, LevelData::Mode::Normal));
        game.Play(0.5f);

        int floors = 0;
        int pieces = 0;
        for (const Slots::Slot* slot : game.Board().SlotList()) {
            // The floor count keeps the later checks from passing on an empty board, where zero
            // pieces would equal zero placed.
            floors += slot->IsExistProperty(PropertyType::Default) ? 1 : 0;
            pieces += slot->HasElement() ? 1 : 0;
        }
        EXPECT_GT(floors, 0) << number;
        // Every piece that the level lists and the board has a template for stands on its cell.
        int placed = 0;
        for (int type = 0; type < static_cast<int>(Type::_MAX); ++type) {
            if (PieceTemplates::Element(static_cast<Type>(type)))
                placed += level->GetElementCount(static_cast<Type>(type));
        }
        EXPECT_EQ(pieces, placed) << number;
        EXPECT_FALSE(AnyReadyMatch(game.Board())) << number;
        EXPECT_TRUE(game.Board().IsMatchable()) << number;
        EXPECT_EQ(game.Board().Moves(), level->Moves()) << number;
        EXPECT_EQ(game.Content().Errors(), std::vector<std::string>()) << number;
    }
}

TEST(LevelStart, CentresTheUsedCells)
{
    TurnTestbed game("", TurnLevel(20, {}), LevelData::Mode::Normal, true);
    LevelData level = *LevelManager::Instance()->LoadLevel(1, LevelData::Mode::Normal);
    // Cells are stored row by row as x + 9 * y, so 81 entries cover the board. Columns 0 and 8
    // stay without a floor, which leaves columns 1 to 7 in use.
    std::vector<PropertiesData> cells(81);
    for (int y = 0; y < 9; ++y) {
        for (int x = 1; x < 8; ++x)
            cells[static_cast<size_t>(x + 9 * y)].Properties().emplace_back(PropertyType::Default, 0);
    }
    level.SetProperties(cells);
    game.Board().StartRoutine(game.Board().StartImpl(level, 1, LevelData::Mode::Normal));
    // The middle of columns 1 to 7 is column 4, which lies 4 * 1.5 = 6 from column 0, hence an x
    // of -6.
    EXPECT_EQ(game.Board().FieldAnchor().Position(), Engine::Vec3(-6, 6.5f, 0));
}

} // namespace
} // namespace ZorvKel3::Testing
