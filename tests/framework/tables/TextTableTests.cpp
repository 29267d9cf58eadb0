/*
 * Checks how the language is chosen and how texts are looked up, formatted and loaded, from single
 * enum values up to the language files that the game ships. The current language and its listeners
 * are shared state behind static calls, and initialising a table is what picks the language. The
 * fixture therefore puts its locale, settings and stored choice in place first and initialises its
 * table last. The last two tests do without it and load tables from folders: one from files
 * written on the spot, the other from the program's resources.
 */
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Settings.h"
#include "engine/text/TextStyle.h"
#include "framework/core/Options.h"
#include "framework/tables/TextTable.h"
#include "support/engine/PlatformTwins.h"
#include "support/framework/LogLines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace ZorvFrame {
namespace {

using Testing::Messages;

// The columns that are not passed stay empty, which is how the tests get untranslated rows.
TextData Row(const char* id, const char* english, const char* korean = "", const char* thai = "")
{
    TextData row;
    row.m_id = id;
    row.English = english;
    row.Korean = korean;
    row.Thai = thai;
    return row;
}

// Starts from a copy of the current settings, so nothing but the language differs.
Engine::Settings WithLanguage(std::string language)
{
    Engine::Settings settings = Engine::Settings::Current();
    settings.language = std::move(language);
    return settings;
}

// A table with a few rows, initialised on a device in the given locale with the given stored choice and the
// program's language setting.
struct Fixture {
    // The twins come first because the constructor writes into their preferences. The scoped
    // values follow and stay in force until after the table is destroyed.
    Engine::Testing::PlatformTwins twins;
    Engine::ScopedValue<Engine::Locale> locale;
    Engine::ScopedValue<Engine::Settings> settings;
    TextTable table;

    explicit Fixture(Engine::Locale device = {"en", "GB"}, const char* stored = nullptr, std::string setting = {})
        : locale(std::move(device)), settings(WithLanguage(std::move(setting)))
    {
        // A null pointer leaves the preferences untouched. The choice has to be stored before
        // Initialize below, which reads it.
        if (stored)
            twins.Preferences().SetString(Options::LANGUAGE_KEY, stored);
        table.Add(Row("play", "Play", "플레이", "เล่น"));
        // The n0 format groups the thousands and drops decimals: 1250 becomes 1,250. In Korean the
        // number stands in the middle of the text, so the argument has to be placed by the
        // translation.
        table.Add(Row("coins", "{0:n0} coins", "코인 {0:n0}개"));
        // This row and the next two cannot be applied to one argument: the first asks for a second
        // argument, the next has a closing brace too many, the last has none.
        table.Add(Row("bad", "{1} coins"));
        table.Add(Row("stray", "Level {0}}"));
        table.Add(Row("open", "{0 coins"));
        table.Add(Row("untranslated", "Untranslated"));
        table.Initialize();
    }
    std::string Stored() { return twins.Preferences().GetString(Options::LANGUAGE_KEY); }
};

// Pins the list in its order together with the number, native name, stored name and text tag of
// each entry. A changed enum number fails here even when the names still match.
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
    // Stops the test on a different length, because the loop uses the same index for both lists.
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
    // Values outside the selectable list are pinned as well: they exist in the enum but are not
    // supported.
    EXPECT_EQ(static_cast<int>(Language::Arabic), 1);
    EXPECT_EQ(static_cast<int>(Language::Unknown), 42);
    for (Language other : {Language::Arabic, Language::Dutch, Language::Chinese, Language::Unknown})
        EXPECT_FALSE(TextTable::IsSupported(other));

    // The native name in capitals, accented letters included: ñ becomes Ñ, ü becomes Ü. Japanese
    // has no capitals and stays as it is, and a language outside the list gives UNKNOWN.
    EXPECT_EQ(TextTable::GetLanguageText(Language::Spanish), "ESPAÑOL");
    EXPECT_EQ(TextTable::GetLanguageText(Language::Turkish), "TÜRKÇE");
    EXPECT_EQ(TextTable::GetLanguageText(Language::Japanese), "日本語");
    EXPECT_EQ(TextTable::GetLanguageText(Language::Arabic), "UNKNOWN");
}

// The country decides only for Chinese here: CN gives the simplified script, TW and HK the
// traditional one. Dutch and Arabic are recognised although they cannot be selected; turning them
// down is left to the table.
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

// The program's setting wins for the run and leaves the stored choice; the stored choice wins over the device.
TEST(TextTable, TheSettingThenTheStoredChoiceThenTheDevice)
{
    // A stored name counts in any case and is left as written: "KOREAN" stays "KOREAN". A stored
    // language that is unknown or not selectable is silently replaced: "arabic" on a German device
    // becomes "german", and on a Dutch device, whose own language is not selectable either,
    // "english". A setting that cannot be used costs one Error line and then the usual order
    // applies: "arabic" over a stored "korean" gives Korean. The setting takes language names, so
    // the tag "fr" is refused.
    const struct {
        Engine::Locale device;
        const char* stored;
        const char* setting;
        Language language;
        const char* storedAfter;
        size_t errors;
    } cases[] = {
        {{"en", "US"}, "KOREAN", "", Language::Korean, "KOREAN", 0},
        {{"ja", "JP"}, "thai", "", Language::Thai, "thai", 0},
        {{"ja", "JP"}, nullptr, "", Language::Japanese, "japanese", 0},
        {{"ja", "JP"}, "", "", Language::Japanese, "japanese", 0},
        {{"de", "DE"}, "arabic", "", Language::German, "german", 0},
        {{"nl", "NL"}, "arabic", "", Language::English, "english", 0},
        {{"ru", "RU"}, "klingon", "", Language::Russian, "russian", 0},
        {{"nl", "NL"}, nullptr, "", Language::English, "english", 0},
        {{"zh", "TW"}, nullptr, "", Language::ChineseTraditional, "chinesetraditional", 0},
        {{"en", "US"}, "korean", "french", Language::French, "korean", 0},
        {{"en", "US"}, nullptr, "ChineseSimplified", Language::ChineseSimplified, "", 0},
        {{"de", "DE"}, "korean", "arabic", Language::Korean, "korean", 1},
        {{"de", "DE"}, nullptr, "klingon", Language::German, "german", 1},
        {{"de", "DE"}, nullptr, "fr", Language::German, "german", 1},
    };
    for (const auto& [device, stored, setting, language, storedAfter, errors] : cases) {
        // A new fixture for each case, so a choice stored by one case does not reach the next.
        Fixture f(device, stored, setting);
        const std::string name = std::string(stored ? stored : "nothing stored") + ", setting " + setting;
        EXPECT_EQ(TextTable::CurLanguage(), language) << name;
        EXPECT_EQ(f.Stored(), storedAfter) << name;
        // The last line logged names the language by its enum spelling, not by its stored or
        // native name.
        EXPECT_EQ(Messages(f.twins.Console()).back(), std::string(Engine::EnumName(language)) + " is set up.");
        EXPECT_EQ(f.twins.Console().Texts(Engine::ConsoleLevel::Error).size(), errors) << name;
        // The text engine is told as well, by tag, so that shaping follows the chosen language.
        EXPECT_EQ(Engine::TextLanguage(), LanguageTag(language));
    }
}

TEST(TextTable, LocalizeGivesTheCurrentLanguagesCellWithoutFallingBack)
{
    // Nothing is stored and nothing is set, so the Korean device decides.
    Fixture f({"ko", "KR"});
    EXPECT_EQ(TextTable::Localize("play"), "플레이");
    // An empty cell is returned as it is. Only an unknown id gives the id or the given fallback.
    // Showing the id for an empty cell is the work of the Localize component.
    EXPECT_EQ(TextTable::Localize("untranslated"), "");
    EXPECT_EQ(TextTable::Localize("missing"), "missing");
    EXPECT_EQ(TextTable::Localize("missing", "Fallback"), "Fallback");
    ASSERT_TRUE(TextTable::SetLanguage(Language::Thai));
    EXPECT_EQ(TextTable::Localize("play"), "เล่น");
    EXPECT_EQ(TextTable::Localize("coins"), "");
    // A language without a column of its own reads English; none can be chosen, but a row answers for any.
    EXPECT_EQ(f.table.Find("play")->operator[](Language::Dutch), "Play");
    // Both lines come from setting the table up. Neither the missing id nor the change to Thai
    // adds one.
    EXPECT_EQ(Messages(f.twins.Console()).size(), 2u);
}

TEST(TextTable, FormattedLocalizeFillsInTheArguments)
{
    Fixture f;
    EXPECT_EQ(TextTable::FormattedLocalize("coins", 1250), "1,250 coins");
    TextTable::SetLanguage(Language::Korean);
    EXPECT_EQ(TextTable::FormattedLocalize("coins", 1250), "코인 1,250개");
    // An unknown id comes back unformatted: its {0} stays although there is an argument for it.
    EXPECT_EQ(TextTable::FormattedLocalize("missing {0}", 5), "missing {0}");
    EXPECT_TRUE(f.twins.Console().Texts(Engine::ConsoleLevel::Error).empty());

    // A translation that cannot be applied shows as it stands, with one Error line that names it.
    TextTable::SetLanguage(Language::English);
    for (const char* id : {"bad", "stray", "open"}) {
        // Counted anew for each id, so the check below means exactly one new line for each text.
        const size_t lines = f.twins.Console().Texts().size();
        // The text is shown raw, braces and all, instead of being dropped.
        EXPECT_EQ(TextTable::FormattedLocalize(id, 5), f.table.Find(id)->English);
        const std::vector<std::string> messages = Messages(f.twins.Console());
        ASSERT_EQ(messages.size(), lines + 1) << id;
        EXPECT_NE(messages.back().find(id), std::string::npos) << messages.back();
    }
    EXPECT_EQ(f.twins.Console().Texts(Engine::ConsoleLevel::Error).size(), 3u);
}

TEST(TextTable, SetLanguageStoresAndAnnounces)
{
    Fixture f;
    std::vector<Language> heard;
    // Keeps the id, because the callback refers to a local vector and is taken off again at the
    // end.
    const auto id = TextTable::RegisterCallback([&](Language language) { heard.push_back(language); });
    // A listener that leaves while the others are told does not stop them.
    TextTable::CallbackId leaving = 0;
    // Captures the id by reference, since its value is known only after the registration returns.
    // By the time it is called the id is set, and the callback removes itself in the middle of the
    // announcement.
    leaving = TextTable::RegisterCallback([&](Language) { TextTable::UnregisterCallback(leaving); });

    EXPECT_TRUE(TextTable::SetLanguage(Language::Japanese));
    EXPECT_EQ(f.Stored(), "japanese");
    EXPECT_EQ(Engine::TextLanguage(), "ja");
    // Choosing the current language again still succeeds and is announced again, hence two
    // entries.
    EXPECT_TRUE(TextTable::SetLanguage(Language::Japanese));
    EXPECT_EQ(heard, (std::vector{Language::Japanese, Language::Japanese}));

    // A refused language returns false and logs a line; the current language and the stored choice
    // stay as they were.
    EXPECT_FALSE(TextTable::SetLanguage(Language::Arabic));
    EXPECT_FALSE(TextTable::SetLanguage(Language::Dutch));
    // No enum name belongs to 99, so the log line shows the number itself.
    EXPECT_FALSE(TextTable::SetLanguage(static_cast<Language>(99)));
    EXPECT_EQ(TextTable::CurLanguage(), Language::Japanese);
    EXPECT_EQ(f.Stored(), "japanese");
    const std::vector<std::string> messages = Messages(f.twins.Console());
    EXPECT_EQ(std::vector(messages.end() - 3, messages.end()),
              (std::vector<std::string>{"Not support language - Arabic", "Not support language - Dutch",
                                        "Not support language - 99"}));

    TextTable::UnregisterCallback(id);
    TextTable::SetLanguage(Language::English);
    // Still two: the change to English came after the callback had been removed.
    EXPECT_EQ(heard.size(), 2u);
}

TEST(TextTable, LoadsOneFileForEachLanguage)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TemporaryFolder folder;
    ASSERT_TRUE(Engine::Files::Write(folder / "english.json", R"({"play": "Play", "home": "Home"})"));
    ASSERT_TRUE(Engine::Files::Write(folder / "korean.json", R"({"home": "홈", "shop": "상점"})"));
    // Cut off in the middle, so the file cannot be parsed. The German file below is valid JSON,
    // but one of its values is a number instead of a text.
    ASSERT_TRUE(Engine::Files::Write(folder / "thai.json", R"({"home": )"));
    ASSERT_TRUE(Engine::Files::Write(folder / "german.json", R"({"home": 5, "play": "Spielen"})"));

    TextTable table = TextTable::Load(folder.Path());
    // The rows are the union of the ids: "play" and "home" from English in file order, then
    // "shop", which only the Korean file has. Cells without a text stay empty.
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.IndexOf(0)->m_id, "play");
    EXPECT_EQ(table.IndexOf(1)->m_id, "home");
    EXPECT_EQ(table.IndexOf(2)->m_id, "shop");
    EXPECT_EQ(table.IndexOf(1)->Korean, "홈");
    EXPECT_EQ(table.IndexOf(0)->Korean, "");
    EXPECT_EQ(table.IndexOf(2)->English, "");
    // A wrong value costs only its own cell; the other text of the same file is still taken.
    EXPECT_EQ(table.IndexOf(0)->German, "Spielen");
    EXPECT_EQ(table.IndexOf(1)->German, "");
    EXPECT_EQ(table.IndexOf(1)->Thai, "");
    // The broken Thai file and the German number; missing files are no error.
    EXPECT_EQ(twins.Console().Texts(Engine::ConsoleLevel::Error).size(), 2u);
}

// As many arguments as the English text asks for, or none when it cannot be applied with up to nine.
std::optional<size_t> ArgumentsOf(const std::string& english)
{
    // The value 1 is a plain number for every place; what counts is how many arguments are
    // offered.
    const std::vector<Engine::FormatArg> args(9, Engine::FormatArg(1));
    // Tries 0, 1, 2 and so on and returns the first count that works. "{0:n0} coins" fails with
    // none and passes with one, so the result is 1. The count never exceeds the nine arguments, as
    // taking a longer prefix of the span would not be allowed.
    for (size_t count = 0; count <= args.size(); ++count) {
        if (Engine::FormatCompositeChecked(english, std::span(args).first(count)).Ok())
            return count;
    }
    return std::nullopt;
}

// Every language file that the game ships has the English file's ids, and each of those texts shows in English;
// each translation takes the arguments that the English text takes.
TEST(TextTable, TheShippedFilesHaveTheEnglishIds)
{
    Engine::Testing::PlatformTwins twins;
    const std::filesystem::path folder = Engine::Folders::Current().Resources() / "text";
    TextTable table = TextTable::LoadResources();
    table.Initialize();
    // The Version component shows this id, so it has to be among the shipped texts.
    ASSERT_NE(table.Find("version"), nullptr);
    // No Error line after loading and initialising means that each file could be read and no id
    // was filed twice.
    EXPECT_TRUE(twins.Console().Texts(Engine::ConsoleLevel::Error).empty());
    for (Language language : TextTable::GetSupportLanguageList()) {
        const std::string file = StoredName(language) + ".json";
        EXPECT_TRUE(std::filesystem::exists(folder / file)) << file;
        // A second line with the same id would silently win over the first.
        std::ifstream lines(folder / file);
        std::set<std::string> ids;
        // Takes the quoted key at the start of a line, so the check counts on one entry a line; a
        // second key on the same line would not be seen. It reads the raw text, because a loaded
        // table no longer shows that a key stood there twice.
        const std::regex key(R"~(^\s*"([^"]+)"\s*:)~");
        for (std::string line; std::getline(lines, line);) {
            std::smatch found;
            if (std::regex_search(line, found, key))
                EXPECT_TRUE(ids.insert(found[1]).second) << file << ": " << found[1] << " stands twice";
        }
        for (int index = 0; index < table.Count(); ++index) {
            const TextData& row = *table.IndexOf(index);
            EXPECT_FALSE(row.English.empty()) << row.m_id;
            // The rows are the union of all files, so this finds gaps both ways: an id missing
            // from a translation leaves its cell empty, and an id that the English file lacks
            // fails the check above.
            EXPECT_FALSE(row[language].empty()) << file << ": " << row.m_id;
            const std::optional<size_t> count = ArgumentsOf(row.English);
            // Ends the test here, since the count is dereferenced on the next line.
            ASSERT_TRUE(count) << row.m_id;
            // Offers exactly as many arguments as the English text needs. If that is one, a
            // translation that asks for {1} fails.
            const std::vector<Engine::FormatArg> args(*count, Engine::FormatArg(1));
            EXPECT_TRUE(Engine::FormatCompositeChecked(row[language], args).Ok()) << file << ": " << row.m_id;
        }
    }
}

} // namespace
} // namespace ZorvFrame
