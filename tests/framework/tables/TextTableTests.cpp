#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Locale.h"
#include "engine/text/TextStyle.h"
#include "framework/core/Options.h"
#include "framework/tables/TextTable.h"
#include "support/engine/PlatformTwins.h"
#include "support/framework/LogLines.h"

#include <gtest/gtest.h>

namespace ZorvFrame {
namespace {

using Testing::Messages;

TextData Row(const char* id, const char* english, const char* korean = "", const char* thai = "")
{
    TextData row;
    row.m_id = id;
    row.English = english;
    row.Korean = korean;
    row.Thai = thai;
    return row;
}

// A table with a few rows, initialised on a device in the given locale with the given stored choice.
struct Fixture {
    Engine::Testing::PlatformTwins twins;
    Engine::ScopedValue<Engine::Locale> locale;
    TextTable table;

    explicit Fixture(Engine::Locale device = {"en", "GB"}, const char* stored = nullptr) : locale(std::move(device))
    {
        if (stored)
            twins.Preferences().SetString(Options::LANGUAGE_KEY, stored);
        table.Add(Row("play", "Play", "플레이", "เล่น"));
        table.Add(Row("coins", "{0:n0} coins", "코인 {0:n0}개"));
        table.Add(Row("bad", "{1} coins"));
        table.Add(Row("untranslated", "Untranslated"));
        table.Initialize();
    }
    std::string Stored() { return twins.Preferences().GetString(Options::LANGUAGE_KEY); }
};

TEST(Language, TheFifteenSelectableCodes)
{
    const struct {
        Language language;
        int value;
        const char* nativeName;
        const char* stored;
        const char* tag;
    } cases[] = {
        {Language::English, 10, "English", "english", "en"},
        {Language::French, 14, "Français", "french", "fr"},
        {Language::German, 15, "Deutsch", "german", "de"},
        {Language::Indonesian, 20, "Indonesian", "indonesian", "id"},
        {Language::Italian, 21, "Italiano", "italian", "it"},
        {Language::Japanese, 22, "日本語", "japanese", "ja"},
        {Language::Korean, 23, "한국어", "korean", "ko"},
        {Language::Portuguese, 28, "Português", "portuguese", "pt"},
        {Language::Russian, 30, "Русский", "russian", "ru"},
        {Language::Spanish, 34, "Español", "spanish", "es"},
        {Language::Thai, 36, "ภาษาไทย", "thai", "th"},
        {Language::Turkish, 37, "Türkçe", "turkish", "tr"},
        {Language::Vietnamese, 39, "Tiếng Việt", "vietnamese", "vi"},
        {Language::ChineseSimplified, 40, "簡體字", "chinesesimplified", "zh-Hans"},
        {Language::ChineseTraditional, 41, "繁體字", "chinesetraditional", "zh-Hant"},
    };
    const std::span<const Language> list = TextTable::GetSupportLanguageList();
    ASSERT_EQ(list.size(), std::size(cases));
    for (size_t index = 0; index < list.size(); ++index) {
        const auto& expected = cases[index];
        EXPECT_EQ(list[index], expected.language);
        EXPECT_EQ(static_cast<int>(expected.language), expected.value);
        EXPECT_EQ(TextTable::NativeName(expected.language), expected.nativeName);
        EXPECT_EQ(StoredName(expected.language), expected.stored);
        EXPECT_EQ(LanguageTag(expected.language), expected.tag);
        EXPECT_TRUE(TextTable::IsSupported(expected.language));
    }
    EXPECT_EQ(static_cast<int>(Language::Arabic), 1);
    EXPECT_EQ(static_cast<int>(Language::Unknown), 42);
    for (Language other : {Language::Arabic, Language::Dutch, Language::Chinese, Language::Unknown})
        EXPECT_FALSE(TextTable::IsSupported(other));

    EXPECT_EQ(TextTable::GetLanguageText(Language::Spanish), "ESPAÑOL");
    EXPECT_EQ(TextTable::GetLanguageText(Language::Turkish), "TÜRKÇE");
    EXPECT_EQ(TextTable::GetLanguageText(Language::Japanese), "日本語");
    EXPECT_EQ(TextTable::GetLanguageText(Language::Arabic), "UNKNOWN");
}

TEST(Language, OfTheDeviceLocale)
{
    const struct {
        Engine::Locale locale;
        Language language;
    } cases[] = {
        {{"en", ""}, Language::English},
        {{"pt", "BR"}, Language::Portuguese},
        {{"zh", "CN"}, Language::ChineseSimplified},
        {{"zh", "TW"}, Language::ChineseTraditional},
        {{"zh", "HK"}, Language::ChineseTraditional},
        {{"nl", "NL"}, Language::Dutch},
        {{"ar", "EG"}, Language::Arabic},
        {{"xx", ""}, Language::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(LanguageOf(locale), language) << locale.language << "_" << locale.country;
}

TEST(TextTable, TheStoredChoiceWinsOverTheDevice)
{
    const struct {
        Engine::Locale device;
        const char* stored;
        Language language;
        const char* storedAfter;
    } cases[] = {
        {{"en", "US"}, "KOREAN", Language::Korean, "KOREAN"},
        {{"ja", "JP"}, "thai", Language::Thai, "thai"},
        {{"ja", "JP"}, nullptr, Language::Japanese, "japanese"},
        {{"ja", "JP"}, "", Language::Japanese, "japanese"},
        {{"de", "DE"}, "arabic", Language::German, "german"},
        {{"nl", "NL"}, "arabic", Language::English, "english"},
        {{"ru", "RU"}, "klingon", Language::Russian, "russian"},
        {{"nl", "NL"}, nullptr, Language::English, "english"},
        {{"zh", "TW"}, nullptr, Language::ChineseTraditional, "chinesetraditional"},
    };
    for (const auto& [device, stored, language, storedAfter] : cases) {
        Fixture f(device, stored);
        EXPECT_EQ(TextTable::CurLanguage(), language) << (stored ? stored : "nothing stored");
        EXPECT_EQ(f.Stored(), storedAfter);
        EXPECT_EQ(Messages(f.twins.Console()).back(), std::string(Engine::EnumName(language)) + " is set up.");
        EXPECT_EQ(Engine::TextLanguage(), LanguageTag(language));
    }
}

TEST(TextTable, LocalizeGivesTheCurrentLanguagesCellWithoutFallingBack)
{
    Fixture f({"ko", "KR"});
    EXPECT_EQ(TextTable::Localize("play"), "플레이");
    EXPECT_EQ(TextTable::Localize("untranslated"), "");
    EXPECT_EQ(TextTable::Localize("missing"), "missing");
    EXPECT_EQ(TextTable::Localize("missing", "Fallback"), "Fallback");
    ASSERT_TRUE(TextTable::SetLanguage(Language::Thai));
    EXPECT_EQ(TextTable::Localize("play"), "เล่น");
    EXPECT_EQ(TextTable::Localize("coins"), "");
    // A language without a column of its own reads English; none can be chosen, but a row answers for any.
    EXPECT_EQ(f.table.Find("play")->operator[](Language::Dutch), "Play");
    EXPECT_EQ(Messages(f.twins.Console()).size(), 2u);
}

TEST(TextTable, FormattedLocalizeFillsInTheArguments)
{
    Fixture f;
    EXPECT_EQ(TextTable::FormattedLocalize("coins", 1250), "1,250 coins");
    TextTable::SetLanguage(Language::Korean);
    EXPECT_EQ(TextTable::FormattedLocalize("coins", 1250), "코인 1,250개");
    EXPECT_EQ(TextTable::FormattedLocalize("missing {0}", 5), "missing {0}");
    const size_t lines = f.twins.Console().Texts().size();
    TextTable::SetLanguage(Language::English);
    EXPECT_EQ(TextTable::FormattedLocalize("bad", 5), "{1} coins");
    const std::vector<std::string> messages = Messages(f.twins.Console());
    ASSERT_EQ(messages.size(), lines + 1);
    EXPECT_EQ(f.twins.Console().Texts(Engine::ConsoleLevel::Error).size(), 1u);
    EXPECT_NE(messages.back().find("bad"), std::string::npos);
}

TEST(TextTable, SetLanguageStoresAndAnnounces)
{
    Fixture f;
    std::vector<Language> heard;
    const auto id = TextTable::RegisterCallback([&](Language language) { heard.push_back(language); });
    // A listener that leaves while the others are told does not stop them.
    TextTable::CallbackId leaving = 0;
    leaving = TextTable::RegisterCallback([&](Language) { TextTable::UnregisterCallback(leaving); });

    EXPECT_TRUE(TextTable::SetLanguage(Language::Japanese));
    EXPECT_EQ(f.Stored(), "japanese");
    EXPECT_EQ(Engine::TextLanguage(), "ja");
    EXPECT_TRUE(TextTable::SetLanguage(Language::Japanese));
    EXPECT_EQ(heard, (std::vector{Language::Japanese, Language::Japanese}));

    EXPECT_FALSE(TextTable::SetLanguage(Language::Arabic));
    EXPECT_FALSE(TextTable::SetLanguage(Language::Dutch));
    EXPECT_EQ(TextTable::CurLanguage(), Language::Japanese);
    EXPECT_EQ(f.Stored(), "japanese");
    const std::vector<std::string> messages = Messages(f.twins.Console());
    EXPECT_EQ(std::vector(messages.end() - 2, messages.end()),
              (std::vector<std::string>{"Not support language - Arabic", "Not support language - Dutch"}));

    TextTable::UnregisterCallback(id);
    TextTable::SetLanguage(Language::English);
    EXPECT_EQ(heard.size(), 2u);
}

TEST(TextTable, LoadsOneFileForEachLanguage)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TemporaryFolder folder;
    ASSERT_TRUE(Engine::Files::Write(folder / "english.json", R"({"play": "Play", "home": "Home"})"));
    ASSERT_TRUE(Engine::Files::Write(folder / "korean.json", R"({"home": "홈", "shop": "상점"})"));
    ASSERT_TRUE(Engine::Files::Write(folder / "thai.json", R"({"home": )"));
    ASSERT_TRUE(Engine::Files::Write(folder / "german.json", R"({"home": 5, "play": "Spielen"})"));

    TextTable table = TextTable::Load(folder.Path());
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.IndexOf(0)->m_id, "play");
    EXPECT_EQ(table.IndexOf(1)->m_id, "home");
    EXPECT_EQ(table.IndexOf(2)->m_id, "shop");
    EXPECT_EQ(table.IndexOf(1)->Korean, "홈");
    EXPECT_EQ(table.IndexOf(0)->Korean, "");
    EXPECT_EQ(table.IndexOf(2)->English, "");
    EXPECT_EQ(table.IndexOf(0)->German, "Spielen");
    EXPECT_EQ(table.IndexOf(1)->German, "");
    EXPECT_EQ(table.IndexOf(1)->Thai, "");
    // The broken Thai file and the German number; missing files are no error.
    EXPECT_EQ(twins.Console().Texts(Engine::ConsoleLevel::Error).size(), 2u);
}

// Every language file that the game ships has the English file's ids, and each of those texts shows in English.
TEST(TextTable, TheShippedFilesHaveTheEnglishIds)
{
    Engine::Testing::PlatformTwins twins;
    const std::filesystem::path folder = Engine::Folders::Current().Resources() / "text";
    TextTable table = TextTable::LoadResources();
    table.Initialize();
    ASSERT_NE(table.Find("version"), nullptr);
    EXPECT_TRUE(twins.Console().Texts(Engine::ConsoleLevel::Error).empty());
    for (Language language : TextTable::GetSupportLanguageList()) {
        const std::string file = StoredName(language) + ".json";
        EXPECT_TRUE(std::filesystem::exists(folder / file)) << file;
        for (int index = 0; index < table.Count(); ++index) {
            const TextData& row = *table.IndexOf(index);
            EXPECT_FALSE(row.English.empty()) << row.m_id;
            EXPECT_FALSE(row[language].empty()) << file << ": " << row.m_id;
        }
    }
}

} // namespace
} // namespace ZorvFrame
