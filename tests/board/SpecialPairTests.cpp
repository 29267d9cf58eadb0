// Every two specials swapped together, each way round, in the middle of the board, on its edge and in its corner.

#include "TurnTestbed.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace ZorvKel3::Testing {
namespace {

using T = ZorvKel3::Type;

// Diagonal stripes of three colours: no match anywhere, and every colour on a third of the cells.
constexpr const char* STRIPES = "RYGRYGRYG / YGRYGRYGR / GRYGRYGRY / RYGRYGRYG / YGRYGRYGR / GRYGRYGRY / "
                                "RYGRYGRYG / YGRYGRYGR / GRYGRYGRY";

// Gives the colour that STRIPES has at the cell: (4, 4) gives 8 % 3 = 2, green, and (4, 8) gives
// 12 % 3 = 0, red. The two have to be changed together.
ElementColor StripeColor(int x, int y)
{
    static constexpr ElementColor COLORS[] = {ElementColor::Red, ElementColor::Yellow, ElementColor::Green};
    return COLORS[(x + y) % 3];
}

// A board at rest holds no cell taken by an effect and no special waiting to be made.
bool AtRest(TurnTestbed& game)
{
    return std::ranges::none_of(game.Board().SlotList(), [](const Slots::Slot* slot) {
        return slot->IsElementBrusting() || slot->IsTargeted() || slot->ReservedElementType() != T::None;
    });
}

// STRIPES fills all 81 cells, so without refills this is the number of pieces that a turn cleared.
// Falling pieces move the gaps but do not change their number.
int EmptyCells(TurnTestbed& game)
{
    int empty = 0;
    for (const Slots::Slot* slot : game.Board().SlotList())
        empty += slot->HasElement() ? 0 : 1;
    return empty;
}

TEST(SpecialPairs, EveryPairCombinesEitherWayRoundAnywhere)
{
    const struct {
        T a, b;
        // None marks a pair that no mission counts; the mission and its check are then left out.
        MissionType counted;
        // A lower bound that has to hold at all three places, as later falls may clear more. 27 is
        // the share of one colour in STRIPES, and 81 is the whole board.
        int leastCleared;
    } pairs[] = {
        {T::HorLineBomb, T::HorLineBomb, MissionType::Line_Line, 17},
        {T::HorLineBomb, T::VerLineBomb, MissionType::Line_Line, 17},
        {T::VerLineBomb, T::VerLineBomb, MissionType::Line_Line, 17},
        {T::Bomb, T::HorLineBomb, MissionType::Bomb_Line, 32},
        {T::Bomb, T::VerLineBomb, MissionType::Bomb_Line, 32},
        {T::Bomb, T::Bomb, MissionType::Bomb_Bomb, 13},
        {T::Rainbow, T::HorLineBomb, MissionType::Rainbow_Line, 27},
        {T::Rainbow, T::VerLineBomb, MissionType::Rainbow_Line, 27},
        {T::Rainbow, T::Bomb, MissionType::Rainbow_Bomb, 27},
        {T::Rainbow, T::Butterfly, MissionType::None, 27},
        {T::Rainbow, T::Rainbow, MissionType::Rainbow_Rainbow, 81},
        {T::Butterfly, T::HorLineBomb, MissionType::None, 9},
        {T::Butterfly, T::VerLineBomb, MissionType::None, 9},
        {T::Butterfly, T::Bomb, MissionType::None, 5},
        {T::Butterfly, T::Butterfly, MissionType::None, 5},
    };
    const struct {
        const char* name;
        int x1, y1, x2, y2;
    } places[] = {{"middle", 4, 4, 5, 4}, {"edge", 4, 8, 4, 7}, {"corner", 0, 0, 0, 1}};

    // 15 pairs at 3 places in 3 variants make 135 levels, each on a board of its own, so nothing
    // carries over from one to the next.
    for (const auto& [a, b, counted, leastCleared] : pairs) {
        for (const auto& [name, x1, y1, x2, y2] : places) {
            // Both directions of the drag run without refills, and the first one again with them.
            // The pieces keep their cells; only the end where the finger starts changes.
            for (const auto& [aFirst, refill] :
                 {std::pair{true, false}, std::pair{false, false}, std::pair{true, true}}) {
                // No obstacle is on the board, so this goal stays open and the level cannot be
                // cleared before the turn is over.
                std::vector<Mission> missions{{MissionType::Obstacle, 99}};
                if (counted != MissionType::None)
                    missions.emplace_back(counted, 5);
                // Seeded anew for each level, so a failing case draws the same numbers whichever
                // cases ran before it.
                Engine::Random::Game().Seed(7);
                LevelData level = TurnLevel(20, missions);
                // TurnLevel sets no spawn data, so by default cleared cells stay empty and can be
                // counted.
                if (refill) {
                    level.SetSpawnData({{0x1ff, 0}});
                    level.SetSpawnableColors({1, 1, 1, 1, 0, 0});
                }
                TurnTestbed game(STRIPES, level);
                // Apart from the rainbow, which has no colour, a special takes the stripe colour
                // of its cell. The board thus still has no match before the swap.
                const auto place = [&game](T type, int x, int y) {
                    game.AddPiece(game.Cell(x, y), type == T::Rainbow ? ElementColor::None : StripeColor(x, y), type);
                };
                place(a, x1, y1);
                place(b, x2, y2);
                game.Start();
                ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
                const std::string what =
                    std::string(Engine::EnumName(a)) + " with " + std::string(Engine::EnumName(b)) + " " + name +
                    (aFirst ? ", first swapped" : ", second swapped") + (refill ? ", refilled" : "");
                if (aFirst)
                    game.Swap(x1, y1, x2, y2);
                else
                    game.Swap(x2, y2, x1, y1);
                // PlayTurn gives up after 30 seconds of game time, so a combination that never
                // comes to rest fails here under its name, and the test stops there.
                ASSERT_TRUE(game.PlayTurn()) << what;
                EXPECT_EQ(game.Board().Moves(), 19) << what;
                // With refills the gaps are filled again, and their number says nothing about what
                // was cleared.
                if (!refill) {
                    EXPECT_GE(EmptyCells(game), leastCleared) << what;
                }
                EXPECT_FALSE(game.Board().IsSpecialBursting()) << what;
                EXPECT_TRUE(AtRest(game)) << what;
                EXPECT_FALSE(game.Board().IsRainbowBursting()) << what;
                if (counted != MissionType::None) {
                    // From 5 to exactly 4: the pair counts once, not once for each of its two
                    // pieces.
                    EXPECT_EQ(game.Missions().GetRamainedCount(counted), 4) << what;
                }
                EXPECT_TRUE(game.Content().Errors().empty()) << what;
            }
        }
    }
}

} // namespace
} // namespace ZorvKel3::Testing
