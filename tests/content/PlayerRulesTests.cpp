/*
 * Checks the rules by which Player changes its record: spending, stock, unlocks, stars, the
 * current level and the piggy bank. FreshPlayer gives most tests a record with known balances, and
 * they then call the static methods and read the result from Player, from the stored record or
 * from a Heard that counts broadcasts. Limits are mostly read from the testbed's contents, so the
 * tests follow the settings. The testbed has to exist before the player is made.
 */
#include "content/EventMessenger.h"
#include "content/Player.h"
#include "support/content/ContentTestbed.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ZorvKel3;
using ZorvKel3::Testing::ContentTestbed;

namespace {

// Counts the broadcasts of one message for the length of a scope.
class Heard {
public:
    explicit Heard(Message message) : m_message(message)
    {
        // The listener holds this object's address, so the object must stay in place until its
        // destructor removes it.
        EventMessenger::AddListener(m_message, Listener(this, &Heard::Count));
    }
    ~Heard() { EventMessenger::RemoveListener(m_message, Listener(this, &Heard::Count)); }
    int Times() const { return m_times; }

private:
    void Count() { ++m_times; }
    // Kept so that the destructor removes the listener from the same message it was added to.
    Message m_message;
    int m_times = 0;
};

// A fresh player without the new-player gifts, with `levels` cleared levels.
void FreshPlayer(int levels = 0)
{
    Player::CreateNewPlayer();
    // The fields are written directly, so no rule of Player alters the values.
    Player& player = *Player::Instance();
    player.m_gamePoints = 0;
    player.m_items.assign(7, 0);
    for (int level = 1; level <= levels; ++level)
        Player::StageClear(level, 1);
    // Comes after the loop, because each cleared level earns a badge per star. Cleared earlier,
    // both balances would start at `levels` instead of zero.
    player.m_clearBadges = player.m_badgePoints = 0;
}

} // namespace

TEST(PlayerRules, SpendingCoinsAndBadges)
{
    ContentTestbed testbed;
    FreshPlayer();
    // Added before anything listens, so this change is not among the broadcasts counted below.
    Player::AddGamePoint(10);
    {
        const Heard assets(Message::UpdateAssets);
        // A refused payment takes nothing and sends nothing. Of the two calls only the second
        // counts: 10 - 4 = 6, with one broadcast.
        EXPECT_FALSE(Player::ConsumeGamePoint(11));
        EXPECT_TRUE(Player::ConsumeGamePoint(4));
        EXPECT_EQ(Player::GamePoints(), 6);
        EXPECT_EQ(assets.Times(), 1);

        Player::SetFreeMode(true);
        // In free mode payments succeed whatever the balance, and neither the coins nor the
        // broadcast count move.
        EXPECT_TRUE(Player::ConsumeGamePoint(1000));
        EXPECT_TRUE(Player::ConsumeBadgePoint(1000));
        EXPECT_EQ(Player::GamePoints(), 6);
        EXPECT_EQ(assets.Times(), 1);
        Player::SetFreeMode(false);
    }

    // The price depends on how many boxes were opened before: 15, then 30, then 50 from the third
    // on.
    const struct {
        int opened;
        int cost;
    } boxes[] = {{0, 15}, {1, 30}, {2, 50}, {5, 50}};
    for (const auto& [opened, cost] : boxes) {
        Player::Instance()->m_giftBoxOpen = opened;
        EXPECT_EQ(Player::GetRequiredBadgesToReward(), cost) << opened;
    }
    Player::Instance()->m_giftBoxOpen = 0;
    Player::AddClearBadges(20);
    // Pays 15 of the 20 badges and leaves 5. ClearBadges stays at 20, since it is the total earned
    // and not the balance, and the opened count rises to 1, which makes the next box cost 30.
    Player::OpenGiftBox(Player::GetRequiredBadgesToReward());
    EXPECT_EQ(Player::BadgePonints(), 5);
    EXPECT_EQ(Player::ClearBadges(), 20);
    EXPECT_EQ(Player::GetRequiredBadgesToReward(), 30);
}

TEST(PlayerRules, ItemsAndRewards)
{
    ContentTestbed testbed;
    FreshPlayer();
    const ItemDef& single = *testbed.Contents().FindItem(ItemType::SingleBurster);

    Player::AddGamePoint(80);
    // None in stock, so it has to be bought, and 80 coins do not cover 100. The refusal leaves the
    // coins as they were.
    EXPECT_FALSE(Player::ConsumeItem(ItemDef{.m_type = ItemType::SingleBurster, .m_price = 100}, 0));
    EXPECT_EQ(Player::GamePoints(), 80);
    EXPECT_TRUE(Player::ConsumeItem(single, 0)); // its own price, 40
    EXPECT_EQ(Player::GamePoints(), 40);
    Player::AddItem(ItemType::SingleBurster, 2);
    // Stock is used before coins: the count falls from 2 to 1 and the 999 plays no part. The 40
    // coins are untouched, which the 47 further down confirms.
    EXPECT_TRUE(Player::ConsumeItem(single, 999));
    EXPECT_EQ(Player::GetItemCount(single), 1);
    // This overload takes an amount, and it is all or nothing: asking for 2 with 1 left takes
    // none, so the next call still finds it.
    EXPECT_FALSE(Player::ConsumeItem(ItemType::SingleBurster, 2));
    EXPECT_TRUE(Player::ConsumeItem(ItemType::SingleBurster, 1));

    // Neither value names an item. Adding is ignored, the count reads 0, and consuming fails even
    // for an amount of 0.
    for (const ItemType nothing : {ItemType::None, ItemType::_Max}) {
        Player::AddItem(nothing, 5);
        EXPECT_EQ(Player::GetItemCount(nothing), 0);
        EXPECT_FALSE(Player::ConsumeItem(nothing, 0));
    }

    const Heard assets(Message::UpdateAssets);
    Player::AddReward(Reward("item", "BombBooster", 2));
    Player::AddReward(Reward(RewardType::Item, "bombbooster", 5)); // the name must match exactly
    Player::AddReward(Reward(RewardType::GamePoint, ItemType::None, 7));
    Player::AddReward(Reward("nothing", "", 3));
    EXPECT_EQ(Player::GetItemCount(ItemType::BombBooster), 2);
    EXPECT_EQ(Player::GamePoints(), 47);
    // Two of the four rewards change a balance, yet three broadcasts are expected, so the number
    // of messages is not the number of changes.
    EXPECT_EQ(assets.Times(), 3);
}

TEST(PlayerRules, ItemsUnlockWithTheLevels)
{
    ContentTestbed testbed;
    // The bomb booster needs level 16 in the shipped settings.
    const int required = testbed.Contents().FindItem(ItemType::BombBooster)->m_requiredLevel;
    // With 15 levels cleared the next one to play is 16, and that is enough to make the item
    // unlockable.
    FreshPlayer(required - 1);
    EXPECT_TRUE(Player::IsUnlockableItem(ItemType::BombBooster));
    EXPECT_FALSE(Player::IsUsableItem(ItemType::BombBooster));
    EXPECT_EQ(Player::HasNewUnlockedItem(), ItemType::BombBooster);

    Player::UnlockItem(ItemType::BombBooster);
    EXPECT_TRUE(Player::IsUsableItem(ItemType::BombBooster));
    // Entry 5 is the bomb booster. UnlockItem writes the save by itself.
    EXPECT_TRUE(nlohmann::json::parse(testbed.SavedRecord())["m_itemsUnlock"][5]);
    EXPECT_EQ(Player::HasNewUnlockedItem(), ItemType::None);

    // Past the required level the item is usable without any call to UnlockItem.
    FreshPlayer(required + 1);
    EXPECT_TRUE(Player::IsUsableItem(ItemType::BombBooster));
    FreshPlayer(required - 3);
    EXPECT_FALSE(Player::IsUnlockableItem(ItemType::BombBooster));
    // The random burster has no unlock step. Its own level must be cleared, so one less is not
    // enough, unlike the booster above, which opens one level earlier.
    FreshPlayer(testbed.Contents().m_randomBursterLevel - 1);
    EXPECT_FALSE(Player::IsUsableRandomBurster());
    FreshPlayer(testbed.Contents().m_randomBursterLevel);
    EXPECT_TRUE(Player::IsUsableRandomBurster());
}

TEST(PlayerRules, LevelRecordsAndStars)
{
    ContentTestbed testbed;
    FreshPlayer(2);
    // Returns the stars of all levels together: 1 + 1 for the first two, nothing for the skipped 3
    // and 4, and 2 for level 5.
    EXPECT_EQ(Player::StageClear(5, 2), 2 + 2);
    EXPECT_EQ(Player::LastLevel(), 5);
    EXPECT_EQ(Player::GetClearStars(5), 2);
    EXPECT_EQ(Player::GetClearStars(4), 0);
    EXPECT_EQ(Player::ClearBadges(), 2);
    EXPECT_EQ(Player::BadgePonints(), 2);

    // Only the improvement earns badges: going from 2 stars to 3 adds one. The worse result after
    // it changes neither the stars nor the badges.
    EXPECT_EQ(Player::StageClear(5, 3), 5);
    EXPECT_EQ(Player::ClearBadges(), 3);
    EXPECT_EQ(Player::StageClear(5, 1), 5);
    EXPECT_EQ(Player::ClearBadges(), 3);

    // Everything up to the last cleared level is Clear, the one after it is Play, and anything
    // beyond is NoPlay.
    const struct {
        int level;
        Player::Level::State state;
    } states[] = {{1, Player::Level::State::Clear},
                  {5, Player::Level::State::Clear},
                  {6, Player::Level::State::Play},
                  {7, Player::Level::State::NoPlay}};
    for (const auto& [level, state] : states)
        EXPECT_EQ(Player::GetClearState(level), state) << level;
    // Levels count from 1, so zero, negative numbers and levels past the last record give no info,
    // and their stars read as 0.
    EXPECT_FALSE(Player::GetClearInfo(0));
    EXPECT_FALSE(Player::GetClearInfo(-3));
    EXPECT_FALSE(Player::GetClearInfo(6));
    EXPECT_EQ(Player::GetClearStars(0), 0);

    // Clearing level 5 does not clear an episode; ClearEpisode records that separately.
    EXPECT_FALSE(Player::IsEpisodeClear(5));
    Player::ClearEpisode(5);
    EXPECT_TRUE(Player::IsEpisodeClear(5));
    Player::SetBestArcadeScore(900);
    Player::SetBestArcadeScore(400);
    EXPECT_EQ(Player::BestArcadeScore(), 900);
    Player::CompletedReview();
    // The key is spelled this way in stored records, so correcting it would lose the flag of
    // existing players.
    EXPECT_TRUE(nlohmann::json::parse(testbed.SavedRecord())["m_reviewComplted"]);
}

TEST(PlayerRules, TheCurrentLevelStopsAtTheServiceLevel)
{
    ContentTestbed testbed;
    LevelManager& levels = testbed.Contents().m_levelManager;
    levels.m_levelList.clear();
    for (int level = 1; level <= 60; ++level)
        levels.m_levelList.push_back(LevelManager::LevelInfo(level));
    // Lower than the 60 levels in the list, so a result of 40 can only come from the service
    // level.
    levels.m_serviceLevel = 40;

    // With 41 levels cleared the next would be 42, which is held at 40.
    FreshPlayer(41);
    Player::PrepareStage();
    EXPECT_EQ(Player::CurrentLevel(), 40);
    Player::SetCurrentLevel(55);
    EXPECT_EQ(Player::CurrentLevel(), 40);
    Player::SetCurrentLevel(12);
    EXPECT_EQ(Player::CurrentLevel(), 12);
    Player::StageClear(42, 1);
    EXPECT_EQ(Player::CurrentLevel(), 12); // cached until the next load
    Player::PrepareStage();
    EXPECT_EQ(Player::CurrentLevel(), 40);
}

TEST(PlayerRules, ThePiggyBankFillsAndCloses)
{
    ContentTestbed testbed;
    const ContentsSetting& contents = testbed.Contents();
    const int piggyLevel = contents.GetEventLevel(EventType::PiggyBank);
    testbed.SetLocal("2025-01-10 09:15:00");
    FreshPlayer(piggyLevel);
    Player::Save();
    EXPECT_TRUE(Player::IsUsablePiggyBank());

    // One short of the minimum, so the closing time is not set yet. The single coin after it
    // reaches the minimum and starts the five days.
    Player::PiggySavings(contents.m_piggyBankMin - 1);
    EXPECT_EQ(Player::PiggyExpirationDate(), "");
    EXPECT_FALSE(Player::IsOpenablePiggyBank());
    Player::PiggySavings(1);
    EXPECT_EQ(Player::PiggyExpirationDate(), "2025-01-15 09:15:00");
    EXPECT_TRUE(Player::IsOpenablePiggyBank());

    testbed.SetLocal("2025-01-12 10:00:00");
    // Overfills the bank, so the amount stops at the maximum. The closing time keeps counting from
    // the day the minimum was reached; a restart would give 17 January.
    Player::PiggySavings(contents.m_piggyBankMax);
    EXPECT_EQ(Player::PiggySavingsAmount(), contents.m_piggyBankMax);
    EXPECT_EQ(Player::PiggyExpirationDate(), "2025-01-15 09:15:00");

    // Not yet: a second before the end it stays.
    testbed.SetLocal("2025-01-15 09:14:59");
    Player::UpdatePiggyBank();
    EXPECT_EQ(Player::PiggySavingsAmount(), contents.m_piggyBankMax);

    // Ended, but a purchase is under way.
    testbed.SetLocal("2025-01-15 09:15:00");
    Player::SetIsPiggyTimePaused(true);
    Player::UpdatePiggyBank();
    EXPECT_EQ(Player::PiggySavingsAmount(), contents.m_piggyBankMax);

    Player::SetIsPiggyTimePaused(false);
    // Starts listening after the two updates that must not close the bank, so the one broadcast
    // belongs to the real closing.
    const Heard reset(Message::PiggyBankReset);
    Player::UpdatePiggyBank();
    EXPECT_EQ(Player::PiggySavingsAmount(), 0);
    EXPECT_EQ(Player::PiggyExpirationDate(), "");
    EXPECT_EQ(reset.Times(), 1);
    EXPECT_EQ(nlohmann::json::parse(testbed.SavedRecord())["m_piggySavingsAmount"], 0);

    // An expiry that does not parse counts as passed.
    Player::Instance()->m_piggySavingsAmount = 10;
    Player::Instance()->m_piggyExpirationDate = "someday";
    Player::UpdatePiggyBank();
    EXPECT_EQ(Player::PiggySavingsAmount(), 0);
}

TEST(PlayerRules, BoostersAndExtraMovesAreKeptForTheRunOnly)
{
    ContentTestbed testbed;
    Player::ReserveBooster(ItemType::BombBooster);
    Player::ReserveBooster(ItemType::BombBooster);
    Player::ReserveBooster(ItemType::RainbowBooster);
    Player::CancelBooster(ItemType::RainbowBooster);
    EXPECT_TRUE(Player::IsReservedBooster(ItemType::BombBooster));
    EXPECT_FALSE(Player::IsReservedBooster(ItemType::RainbowBooster));
    Player::SetIsReservedExtraMoves(true);
    // Reservations belong to the run and not to the saved record, so this drops both the booster
    // and the extra moves.
    Player::ResetRun();
    EXPECT_FALSE(Player::IsReservedBooster(ItemType::BombBooster));
    EXPECT_FALSE(Player::IsReservedExtraMoves());
}
