/*
 * Checks the generic table: rows are added first, Initialize files them by id, and from then on
 * they are found by id as well as by position. The row type used here carries a coin count and an
 * update counter, which show which of several rows or copies a test holds. The last test goes one
 * level up: the manager keeps the tables added to it as they are and hands out working copies made
 * by its Initialize.
 */
#include "framework/tables/Table.h"
#include "framework/tables/TableManager.h"
#include "framework/tables/TextTable.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"
#include "support/framework/LogLines.h"

#include <gtest/gtest.h>

namespace ZorvFrame::TableTests {

using Testing::Messages;

struct Reward : Table::Element {
    int coins = 0;
    int updates = 0;
    // Called for a row when it is filed, so the counter tells filed rows (1) from skipped
    // duplicates (0).
    void Update() override { ++updates; }
};

class RewardTable : public Table::Table<Reward> {
public:
    // Copies the whole table, rows included, behind the base type, so a copy can be made without
    // knowing the concrete class.
    std::unique_ptr<ZorvFrame::Table::Table<>> Clone() const override { return std::make_unique<RewardTable>(*this); }
};

Reward Row(const char* id, int coins)
{
    Reward row;
    row.m_id = id;
    row.coins = coins;
    return row;
}

TEST(Table, TheFirstRowOfAnIdWinsAndEachDuplicateIsAnError)
{
    Engine::Testing::PlatformTwins twins;
    RewardTable table;
    table.Add(Row("gift", 10));
    table.Add(Row("spin", 20));
    table.Add(Row("gift", 30));
    table.Initialize();

    EXPECT_EQ(Messages(twins.Console()),
              (std::vector<std::string>{"Initialize table - ZorvFrame::TableTests::RewardTable",
                                        "An element with the same key already exists in the dictionary.\nKey: gift"}));
    // The duplicate is not filed but keeps its place in the list: it is still the row at position
    // 2, with 30 coins and no update.
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(table.Find("gift")->coins, 10);
    EXPECT_EQ(table.Find("gift")->updates, 1);
    EXPECT_EQ(table.IndexOf(2)->updates, 0);
    // Ids are matched with their case, unlike language names and icon names.
    EXPECT_EQ(table.Find("GIFT"), nullptr);
    EXPECT_EQ(table.Find("none"), nullptr);
}

TEST(Table, RowsByPositionAndById)
{
    Engine::Testing::PlatformTwins twins;
    RewardTable table;
    table.Add(Row("gift", 10));
    table.Initialize();

    EXPECT_EQ(table.IndexOf(0)->m_id, "gift");
    // Positions outside 0 to Count() - 1 give null.
    EXPECT_EQ(table.IndexOf(-1), nullptr);
    EXPECT_EQ(table.IndexOf(1), nullptr);
    EXPECT_EQ(table.IndexOf<Reward>(0)->coins, 10);
    EXPECT_EQ(table.Find<Reward>("gift")->coins, 10);
    EXPECT_EQ(table.Find<Reward>(""), nullptr);
    EXPECT_NE(dynamic_cast<Reward*>(table.CreateElement().get()), nullptr);

    // An added row is listed but not filed; a deleted one is filed but no longer listed.
    Reward* added = table.AddElement();
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.IndexOf(1), added);
    EXPECT_EQ(added->m_id, "");
    Reward* gift = table.Find("gift");
    // Takes the row off the list without ending its life, so the pointer stays usable below. The
    // rows behind it move up: the added one goes from position 1 to 0.
    table.Delete(gift);
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.IndexOf(0), added);
    EXPECT_EQ(table.Find("gift"), gift);
    EXPECT_EQ(gift->coins, 10);
}

TEST(Table, EnumParseIgnoresCaseAndFallsBackWithAnError)
{
    Engine::Testing::PlatformTwins twins;
    // The enum type comes from the fallback argument, which is also the result when no name
    // matches.
    EXPECT_EQ(Table::Table<>::EnumParse("korean", Language::English), Language::Korean);
    EXPECT_EQ(Table::Table<>::EnumParse("ChineseTRADITIONAL", Language::English), Language::ChineseTraditional);
    EXPECT_TRUE(twins.Console().Texts().empty());
    EXPECT_EQ(Table::Table<>::EnumParse("Klingon", Language::Unknown), Language::Unknown);
    EXPECT_EQ(Table::Table<>::EnumParse("", Language::English), Language::English);
    EXPECT_EQ(twins.Console().Texts(Engine::ConsoleLevel::Error).size(), 2u);
}

TEST(TableManager, InitialisesAWorkingCopyOfEachTableOnce)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    auto content = std::make_unique<RewardTable>();
    content->Add(Row("gift", 10));
    // Ownership moves to the manager below. This pointer stays usable because the manager keeps
    // the added table next to its working copy.
    const RewardTable* asset = content.get();

    auto& manager = Engine::Object::Create("tables").AddComponent<TableManager>();
    manager.AddTable(std::move(content));
    EXPECT_EQ(manager.GetInstance<RewardTable>(), nullptr);
    manager.Initialize();
    RewardTable* table = manager.GetInstance<RewardTable>();
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table, asset);
    EXPECT_EQ(table->Find("gift")->coins, 10);
    // The added table itself was never initialised, so its row is not filed.
    EXPECT_EQ(asset->Find("gift"), nullptr);
    EXPECT_EQ(manager.GetInstance<TextTable>(), nullptr);

    // A mark on the working copy: a second Initialize that copied again would bring back the 10.
    table->Find("gift")->coins = 99;
    manager.Initialize();
    EXPECT_EQ(manager.GetInstance<RewardTable>(), table);
    EXPECT_EQ(table->Find("gift")->coins, 99);
    // One line for one initialised table; the second call adds none.
    EXPECT_EQ(twins.Console().Texts().size(), 1u);
}

} // namespace ZorvFrame::TableTests
