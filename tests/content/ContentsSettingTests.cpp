/*
 * Checks the content settings from three sides: the shipped set as a ContentTestbed loads it,
 * objects whose fields are filled in by hand, and small JSON texts read through ReadSettings.
 * Hand-filled objects go through Initialize only where the registering of sounds or prefabs
 * matters; the plain lookups work without it. The reader's tests expect either a filled object or
 * one error whose message holds the path of the key. Errors that are logged instead are read back
 * from the testbed or the platform twins, and the console is cleared where a later comparison must
 * not see earlier messages.
 */
#include "content/ContentsSetting.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullDevice.h"
#include "engine/platform/Files.h"
#include "engine/render/Sprite.h"
#include "framework/sound/SoundManager.h"
#include "support/content/ContentTestbed.h"
#include "support/engine/TestWorld.h"
#include "support/framework/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace ZorvKel3;
using ::testing::HasSubstr;
using ZorvKel3::Testing::ContentTestbed;

namespace {

// Writes a settings file of `text` into a fresh folder and reads it.
Result<std::unique_ptr<ContentsSetting>> ReadSettings(const std::string& text, const std::string& levels = "")
{
    // The folder object lives only as long as this call, yet the tests go on using the result, so
    // Read can leave no file to be opened later.
    Engine::Testing::TemporaryFolder folder;
    Engine::Files::Write(folder / "contents.json", text).Value();
    // A case without level text gets no levels.json. When there is one it lies beside
    // contents.json, where the bare name in "m_levelManager" finds it.
    if (!levels.empty())
        Engine::Files::Write(folder / "levels.json", levels).Value();
    return ContentsSetting::Read(folder / "contents.json");
}

// Clips are told apart by address: the settings and the device's voices hold pointers to them, so
// a clip has to stay in scope for as long as the test plays or compares it.
Engine::AudioClip MakeClip(const char* name)
{
    return Engine::AudioClip(name, 8000, 1, std::vector<int16_t>(800, 100));
}

} // namespace

TEST(ContentsSetting, TheShippedSettingsHoldAFullSet)
{
    ContentTestbed testbed;
    EXPECT_EQ(testbed.Errors(), std::vector<std::string>());
    const ContentsSetting& contents = testbed.Contents();
    EXPECT_EQ(ContentsSetting::Instance(), &contents);
    EXPECT_EQ(contents.m_itemList.size(), 6u);
    // Kind 0 is left out and MAXTYPE itself is included, so a gap anywhere in the range is found.
    for (int type = 1; type <= ItemDef::MAXTYPE; ++type) {
        const ItemDef* item = contents.FindItem(static_cast<ItemType>(type));
        // Stops the test before a null item is dereferenced, and prints the number of the kind
        // that is absent.
        ASSERT_TRUE(item) << type;
        EXPECT_GT(item->m_price, 0);
        EXPECT_FALSE(item->m_nameTag.empty());
    }
    EXPECT_EQ(contents.m_dailyRewards.size(), 7u);
    EXPECT_EQ(contents.m_spinWheelRewards.size(), 8u);
    EXPECT_FALSE(contents.m_supplies.empty());
    for (const DailyQuest& quest : contents.m_dailyQuests) {
        EXPECT_GT(quest.m_goalAmount, 0);
        EXPECT_NE(quest.m_type, DailyQuest::Type::_None);
    }
    // Together these two lines require 0 < minimum < maximum, so a piggy bank with an empty range
    // fails.
    EXPECT_GT(contents.m_piggyBankMax, contents.m_piggyBankMin);
    EXPECT_GT(contents.m_piggyBankMin, 0);
    // The manager that Instance gives is the member inside these settings, not an object of its
    // own.
    EXPECT_EQ(LevelManager::Instance(), &contents.m_levelManager);
    EXPECT_GE(contents.m_levelManager.GetMaxLevel(LevelData::Mode::Normal), 3);
    EXPECT_EQ(contents.m_dailyQuests[0].Desc(), contents.m_dailyQuests[0].m_desc); // no text table yet
}

TEST(ContentsSetting, LookupsByKindAndShape)
{
    ContentTestbed testbed;
    ContentsSetting contents;
    const auto camera = [](const char* name, float ratio) {
        ContentsSetting::CameraSetting setting;
        setting.m_name = name;
        setting.m_ratio = ratio;
        return setting;
    };
    // List order decides, not distance. For 0.46 both "a" (0.56) and "b" (0.5) lie above the ratio
    // and the last of them in the list wins: "b" here, "a" once the list is reversed, although "c"
    // at 0.45 is the nearest. Nothing lies above 0.6, so that gives null.
    contents.m_cameraSettings = {camera("a", 0.56f), camera("b", 0.5f), camera("c", 0.45f)};
    EXPECT_EQ(contents.GetClosestCameraSetting(0.46f)->m_name, "b");
    EXPECT_FALSE(contents.GetClosestCameraSetting(0.6f));
    contents.m_cameraSettings = {camera("c", 0.45f), camera("b", 0.5f), camera("a", 0.56f)};
    EXPECT_EQ(contents.GetClosestCameraSetting(0.46f)->m_name, "a");
    EXPECT_FALSE(contents.GetClosestCameraSetting(0.6f));

    contents.m_audioPlayBGMClips.resize(3);
    // The addresses 1, 2 and 3 only mark the slots. No clip stands behind them, so they may be
    // compared but never dereferenced.
    for (int i = 0; i < 3; ++i)
        contents.m_audioPlayBGMClips[static_cast<size_t>(i)].asset = reinterpret_cast<const Engine::AudioClip*>(i + 1);
    // Numbers count from 1 and wrap round: with three clips, 7 gives (7 - 1) % 3 = 0 and 3 gives
    // index 2. With the flag set there is no clip, whatever the list holds for that number.
    EXPECT_EQ(contents.GetPlayBGMClip(7, false), contents.m_audioPlayBGMClips[0].Get());
    EXPECT_EQ(contents.GetPlayBGMClip(3, false), contents.m_audioPlayBGMClips[2].Get());
    EXPECT_EQ(contents.GetPlayBGMClip(3, true), nullptr);

    contents.m_voiceComboClips.resize(6);
    // A combo past the end is held at the last of the six clips, so 9 gives index 5 and does not
    // wrap as the music does.
    EXPECT_EQ(contents.GetComboVoice(9), &contents.m_voiceComboClips[5]);
    EXPECT_EQ(contents.GetComboDropSfx(2), nullptr);
    contents.m_sfxElementLandingClips.resize(3);
    // The clip moves on before it is returned, so the first call gives index 1 and the third comes
    // back to 0. Each call changes that position, which is why the four results are collected in
    // order.
    std::vector<Sfx*> landings;
    for (int i = 0; i < 4; ++i)
        landings.push_back(contents.ElementLandingClip());
    const auto clip = [&](int i) { return &contents.m_sfxElementLandingClips[static_cast<size_t>(i)]; };
    EXPECT_EQ(landings, (std::vector<Sfx*>{clip(1), clip(2), clip(0), clip(1)}));

    // The red part holds the entry's own index, so a colour that comes back tells which entry was
    // picked.
    for (int i = 0; i < 7; ++i)
        contents.m_elementColors[static_cast<size_t>(i)] = Color{static_cast<float>(i), 0, 0, 1};
    // Random and None both draw from the entries after the first; a red of 0 would mean that entry
    // 0 was drawn. One draw could miss that by luck, hence the 200 rounds.
    for (int draw = 0; draw < 200; ++draw) {
        EXPECT_NE(contents.GetElementColor(ElementColor::Random).r, 0);
        EXPECT_NE(contents.GetElementColor(ElementColor::None).r, 0);
    }
    EXPECT_EQ(contents.GetElementColor(ElementColor::Blue).r, 4);
    EXPECT_EQ(contents.GetTextColor(ElementColor::Random), contents.m_commonTextColor);
    // A warp number past the colours wraps round: 23 lands on entry 3.
    contents.m_warpColors[3] = Color::BLACK;
    EXPECT_EQ(contents.GetWarpColor(23), Color::BLACK);

    EXPECT_EQ(ItemDef::ITEM2ELEMENT(ItemType::SingleBurster), ZorvKel3::Type::None);
    EXPECT_EQ(ItemDef::ITEM2ELEMENT(ItemType::BombBooster), ZorvKel3::Type::Bomb);
    // The line booster picks one of two directions at each call. If the draw is even, the chance
    // that 100 calls all give the same one is 2 in 2^100, so the set can be expected to hold both.
    std::set<ZorvKel3::Type> lines;
    for (int draw = 0; draw < 100; ++draw)
        lines.insert(ItemDef::ITEM2ELEMENT(ItemType::LineBombBootster));
    EXPECT_EQ(lines, (std::set{ZorvKel3::Type::HorLineBomb, ZorvKel3::Type::VerLineBomb}));
}

TEST(ContentsSetting, ANewAssetHasItsComboAndBadgeSlots)
{
    // Neither read from a file nor initialised, so these sizes come from construction alone. A
    // settings file that leaves out the combo key relies on them.
    const ContentsSetting contents;
    EXPECT_EQ(contents.m_sfxUIComboClips.size(), 6u);
    EXPECT_EQ(contents.m_sfxUIBadgeSpawn.size(), 3u);
    EXPECT_TRUE(contents.m_sfxBoardComboClips.empty());
}

TEST(ContentsSetting, ItsSoundsPlayThroughTheSoundManager)
{
    ContentTestbed testbed(false);
    // The device is current before the sound manager is initialised, so the voices counted below
    // are found on it.
    Engine::ScopedCurrent<Engine::AudioDevice, Engine::NullDevice> device;
    Engine::Testing::TestWorld world;
    auto& manager = Engine::Object::Create("sound").AddComponent<ZorvFrame::Sound::SoundManager>();
    manager.Initialize();
    const Engine::AudioClip pop = MakeClip("pop");
    const Engine::AudioClip combine = MakeClip("combine");
    const Engine::AudioClip voice = MakeClip("voice");
    const Engine::AudioClip line = MakeClip("line");
    // Adds up the starts of the voices with ids 1 to 64 that hold this clip. An id without a state
    // is skipped, and a start on a higher id would not be counted.
    const auto starts = [&](const Engine::AudioClip& clip) {
        int count = 0;
        for (uint32_t id = 1; id <= 64; ++id) {
            if (const auto* state = device->Find(static_cast<Engine::AudioVoice>(id)); state && state->m_clip == &clip)
                count += state->m_starts;
        }
        return count;
    };

    ContentsSetting contents;
    contents.m_namedSfxes.resize(1);
    contents.m_namedSfxes[0].m_name = "Pop";
    contents.m_namedSfxes[0].m_audipClip = &pop;
    contents.m_sfxCombineBomb.m_audipClip = &combine;
    contents.m_voiceCombineBomb.m_audipClip = &voice;
    contents.m_sfxCombineLineBomb.m_audipClip = &line;
    // Comes after the clips are filled in, since "Pop" has to be known to the sound manager before
    // it can be played by name.
    contents.Initialize();

    world.Play(0.2f); // past the repeat guard that holds from time 0
    // The sound was entered as "Pop", so playing by name ignores case.
    ZorvFrame::Sound::SoundManager::Play("pop");
    // A bomb starts its effect and its voice, a normal piece neither: both counts stay at one and
    // the line clip is never started.
    contents.PlayCombineSfx(ZorvKel3::Type::Bomb);
    contents.PlayCombineSfx(ZorvKel3::Type::Normal);
    EXPECT_EQ(starts(pop), 1);
    EXPECT_EQ(starts(combine), 1);
    EXPECT_EQ(starts(voice), 1);
    EXPECT_EQ(starts(line), 0);
}

TEST(ContentsSetting, RewardsParseTheirTypeInAnyCase)
{
    ContentTestbed testbed;
    const struct {
        const char* type;
        RewardType expected;
    } cases[] = {{"Item", RewardType::Item},           {"gamepoint", RewardType::GamePoint},
                 {"GAMEPOINT", RewardType::GamePoint}, {"coins", RewardType::None},
                 {"_Max", RewardType::None},           {"", RewardType::None}};
    // A type that cannot be used does not throw. It leaves the reward at None, and that alone
    // makes IsValid false here, as the count is 1 in each case.
    for (const auto& [type, expected] : cases) {
        const Reward reward(type, "", 1);
        EXPECT_EQ(reward.m_type, expected) << type;
        EXPECT_EQ(reward.IsValid(), expected != RewardType::None) << type;
    }
    // A name that is no RewardType is written to the log; "_Max" is one, though no reward may be of it.
    EXPECT_EQ(testbed.Errors(),
              (std::vector<std::string>{"Requested name 'coins' is not a value of ZorvKel3::RewardType",
                                        "Requested name '' is not a value of ZorvKel3::RewardType"}));
    // Drops the two errors just compared, so that the next list holds the one about "Hammer"
    // alone.
    testbed.Twins().Console().Clear();
    const Reward item(RewardType::Item, ItemType::RainbowBooster, 2);
    EXPECT_EQ(item.m_value, "RainbowBooster");
    EXPECT_EQ(item.Item(), testbed.Contents().FindItem(ItemType::RainbowBooster));
    EXPECT_EQ(item.Name(), "item_rainbow_booster_name");
    EXPECT_FALSE(Reward(RewardType::Item, "Hammer", 1).Item());
    // This lookup by text ignores case. The settings reader is stricter and refuses "bombbooster"
    // as an ItemType.
    EXPECT_EQ(testbed.Contents().FindItem("bombbooster"), testbed.Contents().FindItem(ItemType::BombBooster));
    EXPECT_EQ(testbed.Errors(),
              std::vector<std::string>{"Requested name 'Hammer' is not a value of ZorvKel3::ItemType"});
    EXPECT_EQ(Reward().Name(), "Unknown");
    EXPECT_EQ(Reward(RewardType::GamePoint, "", 5).Name(), "gamepoint");
    EXPECT_EQ(testbed.Contents().GetFreeGifts(1)[0], testbed.Contents().m_getFreeCoinRewards[1]);
    EXPECT_EQ(testbed.Contents().GetRandomItemReward().m_type, RewardType::Item);
}

TEST(ContentsSetting, InitializeReportsMissingAndRepeatedKinds)
{
    Engine::Testing::PlatformTwins twins;
    ContentsSetting contents;
    contents.Initialize();
    // Nothing has been filled in yet, and Initialize logs the gaps as exactly two errors instead
    // of stopping.
    EXPECT_EQ(twins.Console().Texts(Engine::ConsoleLevel::Error).size(), 2u);
    twins.Console().Clear();

    // One entry in each list is enough to end the errors above, so only the second Normal is
    // reported.
    contents.m_elementInfos = {{ZorvKel3::Type::Normal, {}}, {ZorvKel3::Type::Normal, {}}};
    contents.m_slotInfos = {{PropertyType::Ice, {}}};
    contents.Initialize();
    EXPECT_EQ(ZorvFrame::Testing::Messages(twins.Console()),
              std::vector<std::string>{"The same element type is already registered."});
    twins.Console().Clear();
    // Three lookups give null but only two are logged: asking for the None piece is answered in
    // silence.
    EXPECT_FALSE(contents.GetPropertyPrefab(PropertyType::Cage));
    EXPECT_FALSE(contents.FindElementPrefab(ZorvKel3::Type::Bomb));
    EXPECT_FALSE(contents.FindElementPrefab(ZorvKel3::Type::None));
    EXPECT_EQ(ZorvFrame::Testing::Messages(twins.Console()),
              (std::vector<std::string>{"The prefab of the specified slot type could not be found. type: Cage",
                                        "The prefab of the specified element type could not be found - type:Bomb"}));
}

TEST(ContentsSetting, NamesResolveAtLoad)
{
    Engine::Testing::PlatformTwins twins;
    const Engine::Sprite coin{.name = "coin"};
    const Engine::AudioClip pause = MakeClip("pause");
    AssetLookups& lookups = AssetLookups::Current();
    // The lookups are shared through a reference, so this copy is put back at the end. The
    // functions set below capture coin and pause, which do not outlive the test.
    const AssetLookups before = lookups;

    const std::string settings = R"({"m_gamePointsSprite": "coin"})";
    // With the lookups as they stand no sprite is called "coin", so a name that does not resolve
    // fails the whole read instead of leaving an empty field.
    EXPECT_THAT(ReadSettings(settings).Error().message,
                HasSubstr("contents.json: \"m_gamePointsSprite\": no sprite is named \"coin\""));

    // A null from this function is what the reader turns into "no sprite is named".
    lookups.sprite = [&](std::string_view name) { return name == "coin" ? &coin : nullptr; };
    Result<std::unique_ptr<ContentsSetting>> read = ReadSettings(settings);
    ASSERT_TRUE(read) << read.Error().message;
    EXPECT_EQ((*read)->m_gamePointsSprite.Get(), &coin);
    EXPECT_THAT(ReadSettings(R"({"m_itemList": [{"m_type": "BombBooster", "m_sprite": "bomb"}]})").Error().message,
                HasSubstr("\"m_itemList[0].m_sprite\": no sprite is named \"bomb\""));
    const std::string sounds =
        R"({"m_sfxUIPaused": {"m_audipClip": "pause", "m_volume": 0.5}, "m_namedSfxes": [{"m_name": "Tap", "m_audipClip": "pause"}]})";
    // Only the sprite lookup has been replaced so far. Clips go through their own function, so the
    // same text fails now and loads once that one is set too.
    EXPECT_THAT(ReadSettings(sounds).Error().message,
                HasSubstr("\"m_sfxUIPaused.m_audipClip\": no sound clip is named \"pause\""));
    lookups.clip = [&](std::string_view name) { return name == "pause" ? &pause : nullptr; };
    read = ReadSettings(sounds);
    ASSERT_TRUE(read) << read.Error().message;
    EXPECT_EQ((*read)->m_sfxUIPaused.m_audipClip, &pause);
    EXPECT_EQ((*read)->m_sfxUIPaused.m_volume, 0.5f);
    EXPECT_EQ((*read)->m_namedSfxes.at(0).m_audipClip, &pause);
    EXPECT_EQ((*read)->m_sfxUIComboClips.size(), 6u) << "an absent key keeps its default";
    lookups = before;
}

TEST(ContentsSetting, ABadSettingsFileNamesTheKey)
{
    Engine::Testing::PlatformTwins twins;
    // Each text breaks one rule. Numbers are not taken from strings, an unknown key such as
    // "m_spinWheelCosts" is refused rather than skipped, and fixed lists need their exact length.
    // In the quests, six empty objects pass and the seventh fails, so the path ends in [6]. Level
    // 1 after level 2 breaks the ascending order, and that error names a key of the level file.
    const struct {
        std::string text;
        std::string levels;
        std::string error;
    } cases[] = {
        {"{", "", "not valid JSON"},
        {R"({"m_spinWheelCost": "100"})", "", "\"m_spinWheelCost\": \"100\" is not a whole number"},
        {R"({"m_spinWheelCosts": 100})", "", "\"m_spinWheelCosts\": is not a content setting"},
        {R"({"m_eventLevels": [1, 2, 3]})", "", "\"m_eventLevels\": has 3 entries, not 7"},
        {R"({"m_supplies": [{"m_type": "Item", "m_value": "bombbooster", "m_count": 1}]})", "",
         "\"m_supplies[0].m_value\": \"bombbooster\" is not an ItemType"},
        {R"({"m_supplies": [{"m_type": "Gems", "m_count": 1}]})", "", "\"m_supplies[0].m_type\": \"Gems\" is not"},
        {R"({"m_elementColors": ["#ff0000", "red", "#00ff00", "#0000ff", "#ffffff", "#000000", "#123456"]})", "",
         "\"m_elementColors[1]\": \"red\" is not a colour"},
        {R"({"m_beginnerProduct": "bundle"})", "", "\"m_beginnerProduct\": \"bundle\" is not a product"},
        {R"({"m_dailyQuests": [{}, {}, {}, {}, {}, {}, {"m_type": "Line"}]})", "", "\"m_dailyQuests[6].m_type\""},
        {R"({"m_levelManager": "levels.json"})", R"({"m_levelList": [{"m_level": 2}, {"m_level": 1}]})",
         "\"m_levelList\": level 1 is out of ascending order"},
        {R"({"m_levelManager": "missing.json"})", "", "\"m_levelManager\": Cannot open"},
    };
    for (const auto& [text, levels, error] : cases) {
        const Result<std::unique_ptr<ContentsSetting>> read = ReadSettings(text, levels);
        ASSERT_FALSE(read) << error;
        EXPECT_THAT(read.Error().message, HasSubstr(error));
    }
}
