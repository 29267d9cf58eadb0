/*
 * Checks how the properties lying in board cells take hits, look, count for missions and pair up,
 * and how SlotManager registers, reveals and links them. A typical test builds a small board from
 * a string, adds a property to a cell, hits it or plays on, then reads the cell or a mission
 * counter. In the strings a slash starts a new row, and Cell takes the column first, then the row.
 * SlotManager is reached through static calls, the rest through the testbed.
 */
#include "board/TurnTestbed.h"
#include "engine/platform/Folders.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/PieceTemplates.h"
#include "pieces/slots/Extensions.h"
#include "pieces/slots/SlotManager.h"
#include "support/engine/render/FakeRenderDevice.h"
#include "support/engine/render/ScopedSprites.h"

#include <gtest/gtest.h>

#include <set>

namespace ZorvKel3::Testing {
namespace {

using Slots::Property;
using Slots::Slot;
using Slots::SlotManager;

// Ice with 3 layers has 2 left after the first hit, 1 after the second, and is gone after the
// third. The mission starts at 5 and must stay there until that last hit takes it to 4, so a
// property counts once however many layers it had.
TEST(Property, EachLayerTakesAHitAndTheLastReportsTheMissionOfItsName)
{
    // A picture of one cell: 'R' for a kind that lies over a piece, '.' for one that holds none of its own.
    const struct {
        PropertyType kind;
        int layers;
        MissionType mission;
        const char* cell;
    } cases[] = {
        {PropertyType::Ice, 3, MissionType::Ice, "R"},
        {PropertyType::Cage, 2, MissionType::Cage, "R"},
        {PropertyType::Covered, 2, MissionType::Covered, "R"},
        {PropertyType::Tower, 5, MissionType::Tower, "."},
        {PropertyType::Ruins, 3, MissionType::Ruins, "."},
        {PropertyType::Wafer_floor, 2, MissionType::Wafer, "."},
        {PropertyType::Breeding, 3, MissionType::Breeding, "."},
    };
    for (const auto& c : cases) {
        TurnTestbed game(c.cell, TurnLevel(20, {{c.mission, 5}}));
        Slot& cell = game.Cell(0, 0);
        if (c.cell[0] == '.')
            cell.DestroyElement();
        game.AddProperty(cell, c.kind, c.layers);
        for (int hit = 1; hit <= c.layers; ++hit) {
            cell.Burst(true, 0);
            const Property* left = cell.GetProperty(c.kind);
            if (hit < c.layers) {
                ASSERT_NE(left, nullptr) << Engine::EnumName(c.kind) << " hit " << hit;
                EXPECT_EQ(left->IntParam(), c.layers - hit) << Engine::EnumName(c.kind);
                EXPECT_EQ(game.Missions().GetRamainedCount(c.mission), 5) << Engine::EnumName(c.kind);
            } else {
                EXPECT_EQ(left, nullptr) << Engine::EnumName(c.kind);
            }
        }
        EXPECT_EQ(game.Missions().GetRamainedCount(c.mission), 4) << Engine::EnumName(c.kind);
        if (c.cell[0] == 'R') {
            EXPECT_TRUE(cell.HasElement()) << Engine::EnumName(c.kind) << " kept its piece";
        }
    }
}

// Sets of sprite pointers do the comparing: two layers that share a drawing collapse into one
// entry and leave the set smaller than the layer count.
TEST(Property, EveryPassiveKindHasItsArtForEachLayerAndColour)
{
    Engine::Testing::FakeRenderDevice device;
    const Engine::Testing::ScopedSprites sprites(Engine::Folders::FindResources(Engine::Folders::ExecutableFolder()));
    using P = PropertyType;
    for (const P kind :
         {P::Ice, P::Cage, P::Covered, P::Tower, P::Ruins, P::Wafer_floor, P::HiddenCover, P::Breeding, P::Locked}) {
        // Each layer looks weaker than the last, so each has a drawing of its own.
        std::set<const Engine::Sprite*> layers;
        ASSERT_GT(PieceTemplates::LayerCount(kind), 1) << Engine::EnumName(kind);
        for (int count = 1; count <= PieceTemplates::LayerCount(kind); ++count)
            layers.insert(PieceTemplates::PropertySprite(kind, count, ElementColor::None));
        // A missing drawing enters the set as a null pointer and counts as an entry. Of three
        // layers, two drawings and one null still give a size of 3, so the size check alone would
        // let it pass.
        EXPECT_EQ(layers.count(nullptr), 0u) << Engine::EnumName(kind);
        EXPECT_EQ(static_cast<int>(layers.size()), PieceTemplates::LayerCount(kind)) << Engine::EnumName(kind);
    }
    for (const P kind : {P::Cracker, P::Tunnel}) {
        std::set<const Engine::Sprite*> colours;
        for (int color = 1; color <= 6; ++color)
            colours.insert(PieceTemplates::PropertySprite(kind, 1, static_cast<ElementColor>(color)));
        EXPECT_EQ(colours.count(nullptr), 0u) << Engine::EnumName(kind);
        EXPECT_EQ(colours.size(), 6u) << Engine::EnumName(kind);
    }
    for (const P kind :
         {P::Block, P::Void, P::Fill, P::BreedingGenerator, P::WarpEntrance, P::WarpExit, P::GenObstacle,
          P::GenTimeBomb, P::GenTimeBombObstacle, P::GenCollection, P::GenCollectionObstacle, P::GenCollectionTimeBomb,
          P::GenKey, P::GenKeyObstacle, P::GenCollectionKey, P::GenProp, P::GenTimebombKey})
        EXPECT_NE(PieceTemplates::PropertySprite(kind, 1, ElementColor::None), nullptr) << Engine::EnumName(kind);
    Engine::Sprites::UnloadAll();
}

// The last argument of InstantiateProperty separates the two cases: true stands for paint that
// comes with the level and leaves the mission at 5, false for paint added in play, which takes it
// to 4.
TEST(Property, PaintCountsWhenACellIsPaintedInPlayButNotFromTheLevelFile)
{
    TurnTestbed game("RG", TurnLevel(20, {{MissionType::Fill, 5}}));
    game.Cell(0, 0).InstantiateProperty(PropertyType::Fill, 0, {}, true);
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Fill), 5);
    Property* paint = game.Cell(1, 0).InstantiateProperty(PropertyType::Fill, 0, {}, false);
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Fill), 4);
    // It grows into place.
    ASSERT_NE(paint, nullptr);
    // The scale is near zero right after this call, which reports 1.0. Playing 1.1 runs just past
    // that length, so the growth must be complete by then.
    EXPECT_FLOAT_EQ(paint->DoSpawnAction(), 1.0f);
    EXPECT_LT(paint->Owner().LocalScale().x, 0.01f);
    game.Play(1.1f);
    EXPECT_FLOAT_EQ(paint->Owner().LocalScale().x, 1.0f);
}

TEST(Property, APressOnAnObstacleInAPiecesPlaceAimsAnItemAtItsCell)
{
    // Cell (2, 1) is the third letter of the second row, the Y. Its piece is removed and a
    // one-layer tower takes its place, so the press has no piece to land on.
    TurnTestbed game("RGBYP / GRYPR / BYROG / RRBRR", TurnLevel(20, {{MissionType::Tower, 1}}));
    game.Cell(2, 1).DestroyElement();
    game.AddProperty(game.Cell(2, 1), PropertyType::Tower, 1);
    game.Start();
    ASSERT_TRUE(game.PlayUntil(PlayState::Switching));
    Slot* aimed = nullptr;
    game.Board().SetItemMode(
        ItemType::SingleBurster, [&aimed](Slot* slot) { aimed = slot; }, nullptr);
    game.Touch(Engine::PointerEvent::Kind::Down, 2, 1);
    game.Touch(Engine::PointerEvent::Kind::Up, 2, 1);
    EXPECT_EQ(aimed, &game.Cell(2, 1));
    // Gives the item up to 600 frames to finish. The cap keeps the test from hanging if the item
    // never does.
    for (int frame = 0; frame < 600 && game.Board().IsItemActivated(); ++frame)
        game.Frame();
    ASSERT_TRUE(game.PlayTurn());
    EXPECT_FALSE(game.Cell(2, 1).IsExistProperty(PropertyType::Tower));
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Tower), 0);
}

TEST(Property, ALayeredKindWithoutLayersIsNotHit)
{
    for (const PropertyType kind : {PropertyType::Ice, PropertyType::Covered, PropertyType::Tower, PropertyType::Ruins,
                                    PropertyType::Wafer_floor, PropertyType::HiddenCover}) {
        TurnTestbed game(".");
        const Property& property = game.AddProperty(game.Cell(0, 0), kind, 0);
        EXPECT_FALSE(property.IsBurstable()) << Engine::EnumName(kind);
    }
}

// The rows follow two rules. Above zero, z is the depth divided by 100: 49 gives 0.49 and 500
// gives 5.0. At zero and below, a further 0.5 is taken off: 0 gives -0.5 and -1 gives -0.51. The
// offset therefore jumps between depth 0 and the positive depths.
TEST(Property, ItsDepthPlacesItBehindOrInFrontOfThePiece)
{
    const struct {
        int depth;
        float z;
    } cases[] = {{0, -0.5f}, {49, 0.49f}, {-1, -0.51f}, {500, 5.0f}};
    TurnTestbed game(".");
    Property& property = game.AddProperty(game.Cell(0, 0), PropertyType::Fill, 0);
    for (const auto& c : cases) {
        property.SetDepth(c.depth);
        EXPECT_FLOAT_EQ(property.GetDeployOffset().z, c.z) << c.depth;
    }
}

TEST(Property, AFloorTileIsACheckerboardAndBlinksForAWhile)
{
    TurnTestbed game("... / ...");
    const Engine::Sprite odd{.name = "odd"};
    const Engine::Sprite even{.name = "even"};
    // The sum of column and row decides the sprite: (0, 1) and (1, 0) add up to 1 and take odd,
    // (1, 1) and (2, 0) add up to 2 and take even.
    const struct {
        int x, y;
        const Engine::Sprite* sprite;
    } cases[] = {{0, 1, &odd}, {1, 1, &even}, {1, 0, &odd}, {2, 0, &even}};
    for (const auto& c : cases) {
        auto* tile = dynamic_cast<Slots::Default*>(game.Cell(c.x, c.y).GetProperty(PropertyType::Default));
        ASSERT_NE(tile, nullptr);
        // The sprites go in before Initialize, which is run again on the existing tile so that it
        // chooses between them.
        tile->SetSprites(&odd, &even, nullptr);
        tile->Initialize(&game.Cell(c.x, c.y), PropertyType::Default, 0, {}, true);
        EXPECT_EQ(tile->SpriteRenderer()->Sprite(), c.sprite) << c.x << "," << c.y;
    }

    auto* tile = dynamic_cast<Slots::Default*>(game.Cell(0, 0).DefProperty());
    ASSERT_NE(tile, nullptr);
    game.Cell(0, 0).ActivateBlink(0.25f, false);
    EXPECT_TRUE(tile->IsBlinking());
    game.Play(0.3f);
    EXPECT_FALSE(tile->IsBlinking());
}

TEST(Property, ACrackerBrokenByADirectHitScoresAndReportsItsMission)
{
    TurnTestbed game("%G", TurnLevel(20, {{MissionType::Cracker, 2}}));
    game.Cell(0, 0).Burst(true, 0);
    EXPECT_FALSE(game.Cell(0, 0).IsExistProperty(PropertyType::Cracker));
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Cracker), 1);
    EXPECT_EQ(game.Board().GameScore(), 100);
}

TEST(SlotManager, RegistersTheKindsThatTheTurnPhasesWalk)
{
    TurnTestbed game("R.R / .R.");
    Property& tunnel = game.AddProperty(game.Cell(1, 0), PropertyType::Tunnel, 1);
    game.AddProperty(game.Cell(0, 1), PropertyType::ColorChanger, 0);
    game.AddProperty(game.Cell(2, 1), PropertyType::Locked, 1);
    game.AddProperty(game.Cell(0, 0), PropertyType::Ice, 1);
    EXPECT_EQ(SlotManager::GetCount(PropertyType::Tunnel), 1);
    EXPECT_EQ(SlotManager::GetCount(PropertyType::ColorChanger), 1);
    EXPECT_EQ(SlotManager::GetCount(PropertyType::Locked), 1);
    EXPECT_TRUE(SlotManager::IsEmpty(PropertyType::Ice));
    // Ice is not registered and has no list at all, so GetProperties gives null. That differs from
    // a registered kind whose list has been emptied, as Locked shows after Reset; callers have to
    // allow for both.
    EXPECT_EQ(SlotManager::GetProperties(PropertyType::Ice), nullptr);
    ASSERT_NE(SlotManager::GetProperties(PropertyType::Tunnel), nullptr);
    EXPECT_EQ(SlotManager::GetProperties(PropertyType::Tunnel)->Item(0), &tunnel);

    // A property that goes leaves the registry; a level start empties it.
    game.Cell(1, 0).DestroyProperty(&tunnel);
    EXPECT_TRUE(SlotManager::IsEmpty(PropertyType::Tunnel));
    SlotManager::Reset();
    EXPECT_TRUE(SlotManager::IsEmpty(PropertyType::Locked));
    EXPECT_NE(SlotManager::GetProperties(PropertyType::Locked), nullptr) << "the kind's entry stays";
}

// Factory1 makes the object in the top left cell, and the parts to the right, below and diagonal
// join their cells to it. All four cells then answer a lookup for Factory1 with the same pointer.
TEST(SlotManager, AFactoryIsOnePropertyInItsFourCells)
{
    TurnTestbed game(".... / ....");
    const Property* factory = game.Cell(0, 0).InstantiateProperty(PropertyType::Factory1, 0, {}, true);
    ASSERT_NE(factory, nullptr);
    // Null does not mean failure here: the part creates no property of its own, yet its cell ends
    // up sharing the factory.
    EXPECT_EQ(game.Cell(1, 0).InstantiateProperty(PropertyType::Factory2, 0, {}, true), nullptr);
    game.Cell(0, 1).InstantiateProperty(PropertyType::Factory3, 0, {}, true);
    game.Cell(1, 1).InstantiateProperty(PropertyType::Factory4, 0, {}, true);
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        EXPECT_EQ(game.Cell(x, y).GetProperty(PropertyType::Factory1), factory) << x << "," << y;
    // A part without its factory cell beside it adds nothing.
    game.Cell(3, 1).InstantiateProperty(PropertyType::Factory4, 0, {}, true);
    EXPECT_FALSE(game.Cell(3, 1).IsExistProperty(PropertyType::Factory1));
}

TEST(SlotManager, AFrontLayerTakesTheHitBeforeTheFloorsBehindIt)
{
    TurnTestbed game("R", TurnLevel(20, {{MissionType::Ice, 1}, {MissionType::Wafer, 1}}));
    Slot& cell = game.Cell(0, 0);
    game.AddProperty(cell, PropertyType::Wafer_floor, 1);
    game.AddProperty(cell, PropertyType::Ice, 1);
    // Depths must never rise along this list. The ice is found at the last index, which fits the
    // outcome below: one hit takes the ice mission to 0, while the wafer mission stays at 1.
    const auto managed = cell.ManagedProperties();
    for (size_t index = 1; index < managed.size(); ++index)
        EXPECT_GE(managed[index - 1]->Depth(), managed[index]->Depth());
    EXPECT_EQ(cell.GetProperty(static_cast<int>(managed.size()) - 1)->Type(), PropertyType::Ice);
    EXPECT_EQ(cell.GetProperty(-1), nullptr);
    cell.Burst(true, 0);
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Ice), 0);
    EXPECT_EQ(game.Missions().GetRamainedCount(MissionType::Wafer), 1);
}

// A level whose records put warp mouths of the given numbers on the given cells.
LevelData WarpLevel(std::initializer_list<std::tuple<int, PropertyType, int>> mouths)
{
    LevelData level = TurnLevel(20, {{MissionType::Red, 99}});
    std::vector<PropertiesData> records(LevelData::CELLS);
    for (const auto& [index, kind, number] : mouths)
        records[static_cast<size_t>(index)].Properties().emplace_back(kind, number);
    level.SetProperties(records);
    return level;
}

// Hands each slot the level records stored under its own index. Slots are taken in the order of
// SlotList, so mouths are built in that order and not in the order the level listed them.
void BuildMouths(TurnTestbed& game, const LevelData& level)
{
    for (Slot* slot : game.Board().SlotList()) {
        for (const PropertyData& record : level.Properties()[static_cast<size_t>(slot->Index())].Properties())
            slot->InstantiateInitialProperty(record);
    }
}

TEST(SlotManager, WarpMouthsPairWithTheFirstOfTheirNumberInBoardOrder)
{
    using P = PropertyType;
    // Nine cells make a row, so index 40 is 4 * 9 + 4, cell (4, 4), and index 60 is cell (6, 6).
    // Number 1 has two entrances and two exits; number 2 has an entrance alone.
    const LevelData level = WarpLevel({{0, P::WarpEntrance, 1},
                                       {2, P::WarpEntrance, 1},
                                       {40, P::WarpExit, 1},
                                       {60, P::WarpExit, 1},
                                       {4, P::WarpEntrance, 2}});
    TurnTestbed game("", level);
    BuildMouths(game, level);
    // Pairing is not one to one: both entrances lead to the exit at (4, 4), and both exits lead
    // back to the entrance at (0, 0).
    EXPECT_EQ(game.Cell(0, 0).WarpExitSlot(), &game.Cell(4, 4));
    EXPECT_EQ(game.Cell(2, 0).WarpExitSlot(), &game.Cell(4, 4));
    EXPECT_EQ(game.Cell(4, 4).WarpEntranceSlot(), &game.Cell(0, 0));
    EXPECT_EQ(game.Cell(6, 6).WarpEntranceSlot(), &game.Cell(0, 0));
    EXPECT_EQ(game.Cell(4, 0).WarpExitSlot(), nullptr);
    EXPECT_NE(game.Cell(0, 0).WarpEntranceProperty(), nullptr);
    EXPECT_NE(game.Cell(4, 4).WarpExitProperty(), nullptr);
    const std::vector<std::string> errors = game.Content().Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "The exit is not connected - Entrance id: 2");
}

TEST(SlotManager, RevealedPropertiesAreMadeUnlessTheLevelIsWon)
{
    TurnTestbed game("RG");
    SlotManager::RegisterObscuredProperty(game.Cell(0, 0), PropertyType::Ice, 2);
    EXPECT_TRUE(SlotManager::HasObscuredPropertyTargets());
    // The argument says whether the level is won. If so, the waiting property is dropped rather
    // than kept for later: nothing is made, the result is false and no target remains.
    EXPECT_FALSE(SlotManager::RunObscuredProperties(true));
    EXPECT_FALSE(SlotManager::HasObscuredPropertyTargets());
    EXPECT_FALSE(game.Cell(0, 0).IsExistProperty(PropertyType::Ice));

    SlotManager::RegisterObscuredProperty(game.Cell(1, 0), PropertyType::Ice, 2);
    EXPECT_TRUE(SlotManager::RunObscuredProperties(false));
    ASSERT_TRUE(game.Cell(1, 0).IsExistProperty(PropertyType::Ice));
    EXPECT_EQ(game.Cell(1, 0).GetProperty(PropertyType::Ice)->IntParam(), 2);
}

// The cell is reserved for a green bomb, but the win turns it into a Normal piece. Unlike
// RunObscuredProperties, the process returns true after a win, and the bursting mark set below
// must be cleared by it.
TEST(SlotManager, AMysteryRevealedAfterTheWinGivesAPlainPiece)
{
    TurnTestbed game("R");
    Slot& cell = game.Cell(0, 0);
    cell.SetReservedElementType(ZorvKel3::Type::Bomb);
    cell.SetReservedElementColor(ElementColor::Green);
    cell.SetIsElementBrusting(true);
    SlotManager::RegisterObscurables(cell);
    EXPECT_TRUE(SlotManager::ObscurableProcess(true));
    EXPECT_FALSE(SlotManager::HasObscurableTargets());
    ASSERT_TRUE(cell.HasElement());
    EXPECT_EQ(cell.GetElement()->GetType(), ZorvKel3::Type::Normal);
    EXPECT_FALSE(cell.IsElementBrusting());
}

TEST(Extensions, NextStepsThroughAnEnumerationAndWraps)
{
    EXPECT_EQ(Extensions::Next(MovingDir::Left), MovingDir::Top);
    EXPECT_EQ(Extensions::Next(MovingDir::Right), MovingDir::Bottom);
    EXPECT_EQ(Extensions::Next(MovingDir::Bottom), MovingDir::Left);
    // A value without a name counts as before the first.
    EXPECT_EQ(Extensions::Next(static_cast<MovingDir>(40)), MovingDir::Left);
    EXPECT_EQ(Extensions::Next(SpawnType::None), SpawnType::Normal);
    try {
        // This call has to throw, so control reaches the next line only on failure. The handler
        // compares the whole text, so the message must stay as it is, letter for letter.
        Extensions::Next(3);
        ADD_FAILURE() << "an int is no enumeration";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), "Argumnent int is not an Enum");
    }
}

} // namespace
} // namespace ZorvKel3::Testing
