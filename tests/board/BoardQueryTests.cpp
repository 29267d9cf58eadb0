// The questions about the whole grid that the effects, the targeting and the level's rules ask.

#include "TurnTestbed.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Property.h"

#include <gtest/gtest.h>

#include <set>

namespace ZorvKel3::Testing {
namespace {

TEST(BoardQuery, RandomSlotsAreAllOfThemOrThatManyWithoutRepeats)
{
    TurnTestbed game("RGB / GBR / BRG");
    EXPECT_EQ(game.Board().FindSlots(Type::Normal).size(), 9u);
    // Vectors compare in order, so asking for as many slots as there are must also keep the order
    // of FindSlots.
    EXPECT_EQ(game.Board().FindRandomSlots(Type::Normal, 9), game.Board().FindSlots(Type::Normal));
    EXPECT_TRUE(game.Board().FindRandomSlots(Type::Bomb, 3).empty());
    // The draw is random, so it is repeated. A set drops repeats, and its size of four shows that
    // four different slots were drawn.
    for (int round = 0; round < 20; ++round) {
        const std::vector<Slots::Slot*> drawn = game.Board().FindRandomSlots(Type::Normal, 4);
        ASSERT_EQ(drawn.size(), 4u);
        EXPECT_EQ(std::set<Slots::Slot*>(drawn.begin(), drawn.end()).size(), 4u);
    }
}

TEST(BoardQuery, FindsTheFirstPropertyOfAKindInCellOrder)
{
    // The small letters are iced pieces, here at (2, 0) and (2, 1); the search has to return the
    // upper one.
    TurnTestbed game("RGb / GBr / BRG");
    Slots::Property* ice = game.Board().FindProperty(PropertyType::Ice);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice, game.Cell(2, 0).GetProperty(PropertyType::Ice));
    EXPECT_EQ(game.Board().FindProperty<Slots::Property>(PropertyType::Tower), nullptr);
    // The two iced pieces are still of the normal type, so all nine are found.
    EXPECT_EQ(game.Board().FindElements<Elements::Element>(Type::Normal).size(), 9u);
}

} // namespace
} // namespace ZorvKel3::Testing
