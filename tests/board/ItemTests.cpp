/*
 * Drives a test board through the player's items and the start boosters, then compares the drawn
 * board, the counters and the touch state. An item test plays to Switching, puts the board into
 * item mode, touches a cell, and lets PlayItem run until the item is done and the turn has
 * settled. The booster tests skip item mode and launch a special straight at the board, so they
 * watch whether swaps are blocked during its flight. The last test clears the board with objects
 * still in the air and looks at the shared object pool for leftovers.
 */
#include "board/TurnTestbed.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/PieceTemplates.h"
#include "pieces/effects/EffectTemplates.h"
#include "pieces/effects/Projectile.h"

#include <gtest/gtest.h>

namespace ZorvKel3::Testing {
namespace {

// No match, a move that no case takes away (the red at (2, 2) down), and nothing new enters, so what an item clears
// stays clear once the pieces have fallen.
constexpr const char* BOARD = "RGBYP / GRYPR / BYROG / RRBRR";

// Counts only letters, so gaps, blocks and a special drawn as '*' are left out. BOARD starts with
// 20 letters.
int Pieces(TurnTestbed& game)
{
    const std::string picture = game.Picture(5, 4);
    return static_cast<int>(
        std::count_if(picture.begin(), picture.end(), [](char mark) { return std::isalpha(mark); }));
}

// Plays until the item has done its work and the board waits for the player again.
bool PlayItem(TurnTestbed& game)
{
    // The 600-frame limit turns an item that gets stuck into a false result instead of an endless
    // loop. PlayTurn runs only once the item has finished.
    for (int frame = 0; frame < 600 && game.Board().IsItemActivated(); ++frame)
        game.Frame();
    return !game.Board().IsItemActivated() && game.PlayTurn();
}

// Tapping (4, 1) removes the R there and the P above drops into its place, so row 0 ends in a gap
// and row 1 reads GRYPP. The column case leaves 20 - 4 = 16 pieces.
TEST(Items, StrikeTheCellOrItsLineWithoutSpendingAMove)
{
    const struct {
        ItemType item;
        int x, y;
        const char* after;
    } cases[] = {
        {ItemType::SingleBurster, 0, 0, ".GBYP / GRYPR / BYROG / RRBRR"},
        {ItemType::SingleBurster, 4, 1, "RGBY. / GRYPP / BYROG / RRBRR"},
        {ItemType::HorLineBurster, 1, 1, "..... / RGBYP / BYROG / RRBRR"},
        // A cleared column fills from the side, so only the count of pieces tells what went.
        {ItemType::VerLineBurster, 4, 1, nullptr},
    };
    for (const auto& [item, x, y, after] : cases) {
        TurnTestbed game(BOARD);
        game.Start();
        ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
        ItemType used = ItemType::None;
        Slots::Slot* aimed = nullptr;
        // One callback reports the aimed slot and the other the item spent; both write to locals
        // that outlive the item's run below.
        game.Board().SetItemMode(
            item, [&aimed](Slots::Slot* slot) { aimed = slot; }, [&used](ItemType type) { used = type; });
        EXPECT_EQ(game.Board().TouchState(), ZorvKel3::TouchState::ItemUse);
        game.Touch(Engine::PointerEvent::Kind::Down, x, y);
        game.Touch(Engine::PointerEvent::Kind::Up, x, y);
        EXPECT_EQ(aimed, &game.Cell(x, y));
        ASSERT_TRUE(PlayItem(game));
        if (after)
            EXPECT_EQ(game.Picture(5, 4), after) << static_cast<int>(item);
        else
            EXPECT_EQ(Pieces(game), 16) << game.Picture(5, 4);
        EXPECT_EQ(used, item);
        // The move count is still 20 after the whole turn has settled, so the item's burst was not
        // charged as a swap.
        EXPECT_EQ(game.Board().Moves(), 20);
        EXPECT_FALSE(game.Board().IsItemMode());
        EXPECT_EQ(game.Board().TouchState(), ZorvKel3::TouchState::Switching);
    }
}

TEST(Items, OnlyTheFirstPickCounts)
{
    TurnTestbed game(BOARD);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Board().SetItemMode(ItemType::SingleBurster, nullptr, nullptr);
    game.Touch(Engine::PointerEvent::Kind::Down, 0, 0);
    game.Touch(Engine::PointerEvent::Kind::Up, 0, 0);
    // This second tap comes before any frame is explicitly played for the first one. The P at (4,
    // 0) must still be there at the end.
    game.Touch(Engine::PointerEvent::Kind::Down, 4, 0);
    game.Touch(Engine::PointerEvent::Kind::Up, 4, 0);
    ASSERT_TRUE(PlayItem(game));
    EXPECT_EQ(game.Picture(5, 4), ".GBYP / GRYPR / BYROG / RRBRR");
}

TEST(Items, AVerticalBursterOnALineBombClearsOnlyTheColumn)
{
    TurnTestbed game(BOARD);
    // The special replaces the P at (3, 1), so the picture begins with 19 letters and one '*'.
    // Clearing column 3 leaves 16 letters; if the bomb's row went too, only 12 would remain.
    game.Cell(3, 1).SpawnElement(Type::HorLineBomb, ElementColor::Purple, false);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Board().SetItemMode(ItemType::VerLineBurster, nullptr, nullptr);
    game.Touch(Engine::PointerEvent::Kind::Down, 3, 1);
    ASSERT_TRUE(PlayItem(game));
    // Its column's four pieces, and not its row as well.
    EXPECT_EQ(Pieces(game), 16) << game.Picture(5, 4);
}

TEST(Items, AimingDimsTheBoardAndCoversWhatTheItemCannotTouch)
{
    TurnTestbed game("R$G / GBY");
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Board().SetItemMode(ItemType::SingleBurster, nullptr, nullptr);
    EXPECT_TRUE(game.Cell(1, 0).IsCovered());
    EXPECT_FALSE(game.Cell(0, 0).IsCovered());
    // (5, 5) lies outside the 3 x 2 picture, so cells beyond the drawn board must stay uncovered
    // as well.
    EXPECT_FALSE(game.Cell(5, 5).IsCovered());
    game.Play(0.4f);
    // Leaves item mode without a pick; the cover has to go and touches have to mean swaps again.
    game.Board().ResetItemMode();
    EXPECT_FALSE(game.Cell(1, 0).IsCovered());
    EXPECT_EQ(game.Board().TouchState(), ZorvKel3::TouchState::Switching);
}

TEST(Items, ABoosterSpecialFliesOntoAPlainPiece)
{
    TurnTestbed game(BOARD);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    game.Board().DeployBoosterItem(Engine::Vec3(0, -12, 0), ItemType::BombBooster, 0.2f);
    // Swaps are blocked from the call itself, before a frame has run. They are still blocked after
    // 1.2 s and allowed again by 1.4 s.
    EXPECT_FALSE(game.Board().IsSwitchable());
    game.Play(1.2f);
    EXPECT_FALSE(game.Board().IsSwitchable());
    game.Play(0.2f);
    EXPECT_TRUE(game.Board().IsSwitchable());
    const std::string picture = game.Picture(5, 4);
    EXPECT_EQ(std::count(picture.begin(), picture.end(), '*'), 1) << picture;
}

TEST(Items, ABoosterSpecialWithNowhereToGoIsNotPlaced)
{
    // The only cell is a block, so there is no plain piece to land on. The board must still become
    // switchable again, or the player would be locked out.
    TurnTestbed bare("#");
    bare.Board().DeployBoosterItem(Engine::Vec3(0), Type::Rainbow, 0);
    bare.Frame();
    EXPECT_TRUE(bare.Board().IsSwitchable());
    EXPECT_EQ(bare.Picture(1, 1), "#");
}

TEST(Items, LeavingTheLevelTakesShotsAndBoostersOutOfTheAir)
{
    TurnTestbed game(BOARD);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    int hits = 0;
    auto* shot =
        ZorvFrame::ObjectPoolManager::InstantiateWithPool<Effects::Projectile>(Effects::EffectTemplates::Projectile());
    shot->Fire(
        game.Cell(0, 0).Position(), &game.Cell(4, 3), [&hits](Slots::Slot*) { ++hits; }, false);
    game.Board().DeployBoosterItem(Engine::Vec3(0, -12, 0), Type::Bomb, 0);
    game.Play(0.5f);
    const size_t handedOut =
        ZorvFrame::ObjectPoolManager::Instance()->FindCache(PieceTemplates::Element(Type::Bomb))->UsedCount();
    // Proves that the booster's bomb is really out of the pool at this point; otherwise the zero
    // count after Clear would prove nothing.
    ASSERT_EQ(handedOut, 1u);

    game.Board().Clear();
    // Two more seconds give a shot or booster that survived Clear time to land and raise the hit
    // count.
    game.Play(2);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(Effects::Projectile::InFlight(), 0u);
    EXPECT_FALSE(ZorvFrame::ObjectPoolManager::Instance()->IsHandedOut(shot->Owner()));
    EXPECT_EQ(ZorvFrame::ObjectPoolManager::Instance()->FindCache(PieceTemplates::Element(Type::Bomb))->UsedCount(),
              0u);
    EXPECT_EQ(game.Content().Errors(), std::vector<std::string>{});
}

} // namespace
} // namespace ZorvKel3::Testing
