/*
 * Follows the player's record to disk and back: Player serializes it to JSON, enciphers it and
 * writes it as Base64 to one file in the testbed's data folder, and Load takes the same path in
 * reverse. The tests plant missing, damaged, partly damaged and unreadable files, and check what
 * Player makes of each and what remains on disk. ResetRun followed by Load stands for a restart of
 * the game. A rule runs through them: bytes that could not be understood are never lost to a new
 * save.
 */
#include "content/Player.h"
#include "engine/platform/Files.h"
#include "framework/codecs/Base64.h"
#include "framework/codecs/Crypto.h"
#include "framework/codecs/TxtCompression.h"
#include "support/content/ContentTestbed.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <csignal>
#include <fstream>

using namespace ZorvKel3;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ZorvKel3::Testing::ContentTestbed;
using Json = nlohmann::json;

namespace {

// The whole list is compared in order, so a key that is added, dropped, renamed or moved in
// Serialize needs the same change here.
const std::vector<std::string> KEY_ORDER = {
    "m_gamePoints",
    "m_badgePoints",
    "m_clearBadges",
    "m_piggySavingsAmount",
    "m_piggyExpirationDate",
    "m_items",
    "m_itemsUnlock",
    "m_giftBoxOpen",
    "m_eventsUnlock",
    "m_getFreeRecentlyDay",
    "m_getFreeWatchCount",
    "m_dqDayOfWeek",
    "m_dqProgress",
    "m_dqRewarded",
    "m_candies",
    "m_rewarded",
    "m_questList",
    "m_recentlyInviteDay",
    "m_levelRecords",
    "m_episodeRecords",
    "m_cumulativeScore",
    "m_reviewComplted",
    "m_unlockedArcade",
    "m_arcadeBestScore",
    "m_daysAttended",
    "m_recentlyAttendedDay",
    "m_recentlySpinDay",
    "m_spinCount",
    "m_eventPopupDay",
    "m_firstOpen",
    "m_growPackDisplayTime",
    "m_tutorialLobby",
    "m_tutorialHero",
};

std::vector<std::string> KeysInOrder(const std::string& json)
{
    std::vector<std::string> keys;
    // The ordered type keeps the keys as they stand in the text; the plain nlohmann::json sorts
    // them by name and would hide a change of order.
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(json);
    for (auto entry = object.begin(); entry != object.end(); ++entry)
        keys.push_back(entry.key());
    return keys;
}

// Holds the size of any file this process writes under `bytes`, as a full disk would.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        // Without this the first write past the limit would end the process by signal. Ignored,
        // the write fails with an error that Save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        // Only the soft limit is lowered. The hard one stays as it was, which lets the destructor
        // raise the soft limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit holds for the whole process, so the object should live only as long as the write
    // under test.
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_previous); }

private:
    rlimit m_previous{};
};

} // namespace

TEST(PlayerSave, AFirstStartMakesAndSavesANewPlayer)
{
    ContentTestbed testbed;
    // Fixes the date that a new player stores as its first opening.
    testbed.SetLocal("2025-03-09 08:30:00");
    // With no save file Load still succeeds: it creates the player with its starting gifts and
    // writes the file straight away.
    ASSERT_TRUE(Player::Load());

    ASSERT_TRUE(Player::IsValid());
    EXPECT_EQ(Player::GamePoints(), 300);
    EXPECT_EQ(Player::GetItemCount(ItemType::SingleBurster), 2);
    EXPECT_EQ(Player::GetItemCount(ItemType::BombBooster), 1);
    EXPECT_EQ(Player::Instance()->m_firstOpen, "2025-03-09");
    EXPECT_EQ(Player::DQuestDayOfWeek(), -1);
    EXPECT_EQ(Player::RecentlyInviteDay(), -1);
    EXPECT_EQ(Player::CurrentLevel(), 1);

    const std::vector<std::string> messages = testbed.Messages();
    EXPECT_EQ(messages.front(), "LOAD PLAYER");
    EXPECT_THAT(messages, Contains("SAVE PLAYER"));
    EXPECT_THAT(messages, Contains("Saved - " + (testbed.DataFolder() / "velloran.player").string()));
    EXPECT_EQ(testbed.Errors(), std::vector<std::string>());
    // Compares the file with the record in memory, so nothing changed after the save was written.
    EXPECT_EQ(testbed.SavedRecord(), Player::Instance()->Serialize());
}

TEST(PlayerSave, TheFileIsTheEncipheredRecordWithItsKeysInOrder)
{
    ContentTestbed testbed;
    Player::Load();
    Player::AddGamePoint(77);
    // Clearing level 3 on a new player fills levels 1 and 2 with a result of 0, because the list
    // has one entry for every level up to the last.
    Player::StageClear(3, 2);
    Player::ClearEpisode(3);
    Player::Instance()->m_piggyExpirationDate = "2025-01-20 12:00:00";
    ASSERT_TRUE(Player::Save());

    // Base64 of an AES-128-CBC cipher text: whole blocks of 16 bytes.
    const std::string file = testbed.SaveFileText();
    const Result<Engine::Bytes> cipher = ZorvFrame::Base64::Decode(file);
    ASSERT_TRUE(cipher);
    // CBC pads the text to full blocks, so any other length would mean a cut or foreign text.
    EXPECT_EQ(cipher->size() % 16, 0u);
    EXPECT_EQ(ZorvFrame::Crypto::Decrypt(file, "another pass phrase"), "");

    const std::string record = testbed.SavedRecord();
    EXPECT_EQ(KeysInOrder(record), KEY_ORDER);
    const Json json = Json::parse(record);
    // The 300 starting coins plus the 77 added.
    EXPECT_EQ(json["m_gamePoints"], 377);
    EXPECT_EQ(json["m_levelRecords"], Json::parse(R"([{"m_level":1,"m_result":0},{"m_level":2,"m_result":0},
                                                      {"m_level":3,"m_result":2}])"));
    EXPECT_EQ(json["m_episodeRecords"], Json::array({3}));
    EXPECT_EQ(json["m_items"].size(), 7u);

    // The cloud form decompresses to exactly the JSON that the file enciphers.
    EXPECT_EQ(ZorvFrame::TxtCompression::Decompress(Player::ToJson()).Value(), record);

    // And it loads back as it was.
    Player::ResetRun();
    Player::Load();
    // Comparing the two texts covers every saved field at once.
    EXPECT_EQ(Player::Instance()->Serialize(), record);
    EXPECT_EQ(Player::GetClearStars(3), 2);
    EXPECT_EQ(Player::CurrentLevel(), 4);
}

TEST(PlayerSave, AStoredRecordKeepsLoading)
{
    ContentTestbed testbed;
    testbed.SetLocal("2025-06-02 10:00:00");
    // Keys in another order, an unknown key, no episode list, no first-open date, a balance beyond int.
    testbed.WriteRecord(R"({"m_tutorialHero": true, "m_futureKey": {"a": 1}, "m_gamePoints": 4000000000,
                            "m_firstOpen": "", "m_levelRecords": [{"m_level": 1, "m_result": 3}],
                            "m_dqDayOfWeek": 1, "m_candies": 12, "m_piggyExpirationDate": null})");
    Player::Load();
    // No error is logged, so a missing key, an unknown key and a null count as normal and not as
    // damage.
    EXPECT_EQ(testbed.Errors(), std::vector<std::string>());
    const Player& player = *Player::Instance();
    EXPECT_TRUE(player.m_tutorialHero);
    // 4000000000 does not fit an int, whose largest value is 2147483647, so the balance stops
    // there instead of wrapping to a negative number.
    EXPECT_EQ(Player::GamePoints(), std::numeric_limits<int>::max());
    // An empty date is filled in with the day of loading.
    EXPECT_EQ(player.m_firstOpen, "2025-06-02");
    // The file has no such key, yet the list must exist, if only empty.
    ASSERT_TRUE(player.m_episodeRecords);
    EXPECT_TRUE(player.m_episodeRecords->empty());
    EXPECT_EQ(Player::LastLevel(), 1);
    // The 12 from the file is not carried over, but the key is still written.
    EXPECT_EQ(Json::parse(player.Serialize())["m_candies"], 0);
}

TEST(PlayerSave, AnUnreadableSaveIsKeptAsideBeforeANewPlayerIsWritten)
{
    // A correct cipher text under a different phrase, so it passes the Base64 step and fails only
    // at deciphering.
    const std::string otherPhrase = ZorvFrame::Crypto::Encrypt(R"({"m_gamePoints": 5})", "$someotherpassphrasexy");
    // A text that deciphers to nothing is still read through; one that deciphers but does not parse is not.
    const struct {
        std::string bytes;
        const char* what;
        bool readThrough;
    } cases[] = {
        {"this is not Base64 at all!", "not Base64", true},
        {otherPhrase, "another pass phrase", true},
        {ZorvFrame::Crypto::Encrypt("not JSON", Player::FILE_PASSWORD()), "not JSON", false},
        {ZorvFrame::Crypto::Encrypt("[1, 2, 3]", Player::FILE_PASSWORD()), "not an object", false},
    };
    for (const auto& [bytes, what, readThrough] : cases) {
        // A new testbed for each row gives an empty data folder, so the copy kept aside is number
        // 1 every time.
        ContentTestbed testbed;
        testbed.WriteSaveFile(bytes);
        Player::Load();
        EXPECT_EQ(Player::GamePoints(), 300) << what;
        EXPECT_EQ(testbed.DataFiles(), (std::vector<std::string>{"velloran.player", "velloran.player.damaged-1"}))
            << what;
        // The copy holds the exact bytes found, not a deciphered or repaired form, so nothing of
        // the old save is lost.
        EXPECT_EQ(*Engine::Files::ReadText(testbed.DataFolder() / "velloran.player.damaged-1"), bytes) << what;
        EXPECT_THAT(testbed.Errors(), Contains(HasSubstr("its bytes are kept in"))) << what;
        const std::string loaded = "Loaded - " + (testbed.DataFolder() / "velloran.player").string();
        const std::vector<std::string> messages = testbed.Messages();
        EXPECT_EQ(std::count(messages.begin(), messages.end(), loaded), readThrough ? 1 : 0) << what;
        // The main file now holds the new player.
        EXPECT_EQ(testbed.SavedRecord(), Player::Instance()->Serialize()) << what;
    }

    // A second damaged save never goes over the first one kept.
    ContentTestbed testbed;
    testbed.WriteSaveFile("first");
    Player::Load();
    testbed.WriteSaveFile("second");
    Player::ResetRun();
    Player::Load();
    // The number goes up while a name is taken, so both copies survive.
    EXPECT_EQ(*Engine::Files::ReadText(testbed.DataFolder() / "velloran.player.damaged-1"), "first");
    EXPECT_EQ(*Engine::Files::ReadText(testbed.DataFolder() / "velloran.player.damaged-2"), "second");
}

TEST(PlayerSave, ADamagedFieldKeepsItsDefaultAndTheRestLoads)
{
    // Each value has the wrong type for its key. 12.0 is refused for an integer although it is
    // whole, and one bad element costs the whole list, so the sound level in front of the 3 is
    // dropped too.
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"m_items", "{}"},
        {"m_items", "[1, \"two\"]"},
        {"m_gamePoints", "\"many\""},
        {"m_dqProgress", "12.0"},
        {"m_tutorialHero", "\"yes\""},
        {"m_levelRecords", R"([{"m_level": 1, "m_result": 3}, 3])"},
        {"m_episodeRecords", "7"},
        {"m_piggyExpirationDate", "20250602"},
    };
    // A bare Player and not a new one: the defaults come without the starting gifts, so a damaged
    // m_gamePoints does not give 300 coins.
    const Json fresh = Json::parse(Player().Serialize());
    for (const auto& [key, value] : cases) {
        ContentTestbed testbed;
        // The damaged key comes first, the sound ones after it.
        testbed.WriteRecord(fmt::format(R"({{"{}": {}, "m_arcadeBestScore": 777, "m_cumulativeScore": 9000,
                                             "m_tutorialLobby": true}})",
                                        key, value));
        Player::Load();
        const std::string what = std::string(key) + ": " + value;
        // ElementsAre also demands that this is the only error, one for the damaged key and none
        // for the others.
        EXPECT_THAT(testbed.Errors(),
                    ElementsAre(AllOf(HasSubstr(fmt::format("\"{}\"", key)), HasSubstr("keeps its default"))))
            << what;
        // A damaged field does not make the file damaged, so no copy is set aside.
        EXPECT_EQ(testbed.DataFiles(), std::vector<std::string>{"velloran.player"}) << what;
        const Json loaded = Json::parse(Player::Instance()->Serialize());
        EXPECT_EQ(loaded[key], fresh[key]) << what;
        EXPECT_EQ(loaded["m_arcadeBestScore"], 777) << what;
        EXPECT_EQ(loaded["m_cumulativeScore"], 9000) << what;
        EXPECT_TRUE(Player::Instance()->m_tutorialLobby) << what;
    }
}

TEST(PlayerSave, ASaveThatCannotBeReadIsNeverWrittenOver)
{
    ContentTestbed testbed;
    // The system refuses to read it: here, because it is a folder.
    std::filesystem::create_directory(testbed.DataFolder() / "velloran.player");
    std::ofstream(testbed.DataFolder() / "velloran.player" / "inside") << "kept";

    // The game can still be played, with a player that exists in memory only.
    ASSERT_TRUE(Player::Load());
    EXPECT_TRUE(Player::IsValid());
    EXPECT_THAT(testbed.Errors(), Contains(HasSubstr("The save file cannot be read and is kept as it is")));
    Player::AddGamePoint(10);
    // After a failed read, saving is refused. The file may hold a good record, and writing would
    // replace it with the new player.
    EXPECT_FALSE(Player::Save());
    EXPECT_THAT(testbed.Errors(), Contains(HasSubstr("is not written over")));
    EXPECT_TRUE(std::filesystem::is_directory(testbed.DataFolder() / "velloran.player"));
    // No copy set aside and no half-written file either.
    EXPECT_EQ(testbed.DataFiles(), std::vector<std::string>{"velloran.player"});

    // Once it reads again, the next start loads it as usual.
    std::filesystem::remove_all(testbed.DataFolder() / "velloran.player");
    // The refusal to save lasts until a load succeeds, so a restart is needed before Save works
    // again.
    Player::ResetRun();
    Player::Load();
    EXPECT_TRUE(Player::Save());
}

TEST(PlayerSave, AFailedWriteLeavesTheOldRecord)
{
    ContentTestbed testbed;
    Player::Load();
    Player::AddGamePoint(1);
    ASSERT_TRUE(Player::Save());
    const std::string before = testbed.SaveFileText();

    // Fills the list up to level 1000. At 26 or more characters an entry this adds at least 26000,
    // far over the limit set below.
    Player::StageClear(1000, 3);
    {
        // Leaves room for the old record but not for the new one. The block ends before the
        // checks, so they and the second save run without the limit.
        const FullDisk full(before.size() + 100);
        EXPECT_FALSE(Player::Save());
    }
    EXPECT_EQ(testbed.SaveFileText(), before);
    // The failed attempt leaves no partial file beside the save.
    EXPECT_EQ(testbed.DataFiles(), std::vector<std::string>{"velloran.player"});
    EXPECT_FALSE(testbed.Errors().empty());

    // Play goes on with the record in memory; the next save writes it whole.
    EXPECT_TRUE(Player::Save());
    EXPECT_EQ(Json::parse(testbed.SavedRecord())["m_levelRecords"].size(), 1000u);
}

TEST(PlayerSave, ReplaceDataTakesOnlyARecord)
{
    ContentTestbed testbed;
    Player::Load();
    const std::string before = testbed.SaveFileText();
    // Stricter than Load: here a single field of the wrong type refuses the whole text, where Load
    // would fall back to that field's default. A refusal leaves the file untouched.
    for (const char* text : {"", "not JSON", "[1, 2]", "42", R"({"m_gamePoints": "many"})", R"({"m_items": {}})"}) {
        const Result<void> replaced = Player::ReplaceData(text);
        EXPECT_TRUE(replaced.Is(ErrorKind::Damaged)) << text;
        EXPECT_EQ(testbed.SaveFileText(), before) << text;
    }

    ASSERT_TRUE(Player::ReplaceData(R"({"m_gamePoints": 1234, "m_cloudOnly": true})").Ok());
    // The text is stored as given, with its spaces and the unknown key, and not rewritten through
    // Serialize.
    EXPECT_EQ(testbed.SavedRecord(), R"({"m_gamePoints": 1234, "m_cloudOnly": true})");
    // ReplaceData is checked through the file, so the record has to be loaded before its balance
    // shows.
    Player::ResetRun();
    Player::Load();
    EXPECT_EQ(Player::GamePoints(), 1234);
}

TEST(PlayerSave, ShortArraysAreWidenedAndSavedAtOnce)
{
    ContentTestbed testbed;
    testbed.WriteRecord(R"({"m_items": [0, 4], "m_itemsUnlock": [false],
                            "m_eventsUnlock": [true, false, true, false, false, false]})");
    Player::Load();
    // Read from the file without a call to Save, so the load itself wrote the widened lists.
    const Json saved = Json::parse(testbed.SavedRecord());
    // Stored values keep their places and the missing ones are added at the end, up to seven.
    EXPECT_EQ(saved["m_items"], Json::parse("[0, 4, 0, 0, 0, 0, 0]"));
    EXPECT_EQ(saved["m_itemsUnlock"].size(), 7u);
    EXPECT_EQ(saved["m_eventsUnlock"], Json::parse("[true, false, true, false, false, false, false]"));
    EXPECT_EQ(Player::GetItemCount(ItemType::SingleBurster), 4);
    EXPECT_FALSE(Player::IsUsableEvent(EventType::InviteFriends));
    Player::AddItem(ItemType::RainbowBooster, 2);
    EXPECT_EQ(Player::GetItemCount(ItemType::RainbowBooster), 2);

    // An empty list too; every rule then stays inside it.
    Player::ResetRun();
    testbed.WriteRecord(R"({"m_items": [], "m_itemsUnlock": [], "m_eventsUnlock": [], "m_dqDayOfWeek": -8})");
    Player::Load();
    // Runs past both ends of the seven entries. The two unlock calls are made for their access to
    // the lists, so their answers are not checked.
    for (int type = -1; type <= 8; ++type) {
        EXPECT_EQ(Player::GetItemCount(static_cast<ItemType>(type)), 0);
        Player::IsUsableItem(static_cast<ItemType>(type));
        Player::IsUsableEvent(static_cast<EventType>(type));
    }
    // The stored weekday of -8 names no quest, and asking about one must still be harmless.
    EXPECT_NO_THROW(Player::DQuestIsCompleted());
}

TEST(PlayerSave, BalancesStopAtTheLargestInt)
{
    ContentTestbed testbed;
    Player::Load();
    constexpr int MAX = std::numeric_limits<int>::max();
    // 300 + MAX - 310 leaves 10 below the limit, so the next 100 would overflow and the sum stops
    // at MAX.
    Player::AddGamePoint(MAX - 310);
    Player::AddGamePoint(100);
    EXPECT_EQ(Player::GamePoints(), MAX);
    // Rewards reach the balance by another call and must stop at the same limit.
    Player::AddReward(Reward(RewardType::GamePoint, "", MAX));
    EXPECT_EQ(Player::GamePoints(), MAX);

    Player::AddItem(ItemType::BombBooster, MAX);
    EXPECT_EQ(Player::GetItemCount(ItemType::BombBooster), MAX);
    // Raises the total earned and the spendable balance together, and each stops at the limit.
    Player::AddClearBadges(MAX);
    Player::AddClearBadges(1);
    EXPECT_EQ(Player::ClearBadges(), MAX);
    EXPECT_EQ(Player::BadgePonints(), MAX);
    // A payment equal to the whole balance is allowed and leaves 0.
    EXPECT_TRUE(Player::ConsumeBadgePoint(MAX));
    EXPECT_EQ(Player::BadgePonints(), 0);
    // Holds if a negative price is refused, or if it is accepted without the balance falling below
    // zero.
    EXPECT_FALSE(Player::ConsumeGamePoint(-1) && Player::GamePoints() < 0);
}
