/*
 * Tests the preferences interface against its in-memory and SQLite forms, then the SQLite one
 * alone for lasting values and bad files. The shared tests take a flag that picks the backend, so
 * both must pass the same checks. The file tests prepare what lies at the usual file name, open a
 * store on it, and look at the values, the files left in the folder and the lines caught by the
 * twin console.
 */
#include "engine/platform/Files.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/SqlitePreferences.h"
#include "support/engine/PlatformTwins.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

using namespace Engine;
using Engine::Testing::PlatformTwins;
using Engine::Testing::TemporaryFolder;

namespace {

// Both backends must behave alike.
class PreferencesBehaviour : public testing::TestWithParam<bool> {
protected:
    // The true parameter gives the SQLite form, with its file in the fixture's folder. The test
    // owns the result and so destroys it before the folder member goes.
    std::unique_ptr<Preferences> Make()
    {
        if (GetParam())
            return std::make_unique<SqlitePreferences>(m_folder / SqlitePreferences::FILE_NAME);
        return std::make_unique<MemoryPreferences>();
    }

    PlatformTwins m_twins;
    TemporaryFolder m_folder;
};

// The assertions leave only this function, so a failure here is reported but the caller carries
// on. The database is closed at the end so that the store under test opens a complete file.
void MakeDatabase(const std::filesystem::path& file, const char* sql)
{
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

} // namespace

TEST_P(PreferencesBehaviour, StoresIntegersAndTextsByKey)
{
    const std::unique_ptr<Preferences> preferences = Make();
    EXPECT_EQ(preferences->GetInt("coins", 5), 5);
    EXPECT_EQ(preferences->GetString("name", "none"), "none");
    EXPECT_FALSE(preferences->HasKey("coins"));

    preferences->SetInt("coins", -42);
    preferences->SetString("name", "Ünïcode ✓");
    EXPECT_EQ(preferences->GetInt("coins", 5), -42);
    EXPECT_EQ(preferences->GetString("name"), "Ünïcode ✓");
    EXPECT_TRUE(preferences->HasKey("coins"));

    // A key holds one kind: read as the other kind it gives the default.
    EXPECT_EQ(preferences->GetString("coins", "d"), "d");
    EXPECT_EQ(preferences->GetInt("name", 9), 9);
    // Setting a key again replaces its kind as well as its value: the integer -42 is gone, so
    // GetInt falls back to 1.
    preferences->SetString("coins", "many");
    EXPECT_EQ(preferences->GetInt("coins", 1), 1);

    preferences->DeleteKey("coins");
    EXPECT_FALSE(preferences->HasKey("coins"));
    EXPECT_TRUE(preferences->HasKey("name"));
    preferences->DeleteAll();
    EXPECT_FALSE(preferences->HasKey("name"));
    EXPECT_TRUE(m_twins.Console().Lines().empty());
}

TEST_P(PreferencesBehaviour, KeysAreDataNotCode)
{
    const std::unique_ptr<Preferences> preferences = Make();
    // Pasted into a statement between quotes, this key would end the string early and run the rest
    // as SQL. It must come back as one plain key.
    const std::string key = "x'); DROP TABLE preferences; --";
    preferences->SetInt(key, 3);
    preferences->SetString("a\"b'c", "v");
    EXPECT_EQ(preferences->GetInt(key), 3);
    EXPECT_EQ(preferences->GetString("a\"b'c"), "v");
    EXPECT_FALSE(preferences->HasKey("x"));
}

INSTANTIATE_TEST_SUITE_P(Backends, PreferencesBehaviour, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqlitePreferences, KeepsValuesAcrossRuns)
{
    PlatformTwins twins;
    TemporaryFolder folder;
    const std::filesystem::path file = folder / SqlitePreferences::FILE_NAME;
    {
        // The inner scope closes the first store, so the second must read the values from the
        // file.
        SqlitePreferences preferences(file);
        preferences.SetInt("zorvframe.options.sound", 0);
        preferences.SetString("zorvframe.options.apptracking_date", "2025-01-01 10:00:00");
    }
    SqlitePreferences preferences(file);
    // The stored 0 differs from the default 1, so a lost value would show.
    EXPECT_EQ(preferences.GetInt("zorvframe.options.sound", 1), 0);
    EXPECT_EQ(preferences.GetString("zorvframe.options.apptracking_date"), "2025-01-01 10:00:00");
    EXPECT_TRUE(preferences.SetAsideFile().empty());
    EXPECT_TRUE(twins.Console().Lines().empty());
}

TEST(SqlitePreferences, DamagedFilesAreSetAsideAndDefaultsUsed)
{
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    } cases[] = {
        {"not a database",
         [](const std::filesystem::path& file) { ASSERT_TRUE(Files::Write(file, std::string(5000, 'z')).Ok()); }},
        {"wrong schema",
         [](const std::filesystem::path& file) {
             MakeDatabase(file, "CREATE TABLE settings (name TEXT, amount INTEGER); INSERT INTO settings VALUES "
                                "('coins', 3)");
         }},
        {"wrong columns",
         [](const std::filesystem::path& file) {
             MakeDatabase(file, "CREATE TABLE preferences (name TEXT, amount); PRAGMA user_version = 1");
         }},
        {"damaged page",
         [](const std::filesystem::path& file) {
             {
                 SqlitePreferences preferences(file);
                 // Three hundred values of 100 bytes take over 30,000 bytes, enough to fill
                 // several pages.
                 for (int i = 0; i < 300; ++i)
                     preferences.SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
             // With 4096-byte pages this starts 8 bytes into the second one, and the 3000 bytes
             // end inside it. The first page, with the file header, stays intact, so the damage
             // does not show in the header.
             stream.seekp(4096 + 8);
             const std::string garbage(3000, '\x5a');
             stream.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
         }},
    };
    for (const auto& [name, damage] : cases) {
        PlatformTwins twins;
        TemporaryFolder folder;
        const std::filesystem::path file = folder / SqlitePreferences::FILE_NAME;
        damage(file);
        // Read before the store opens the file, to show later that setting aside keeps every byte.
        const std::string damagedBytes = Files::ReadText(file).Value();

        SqlitePreferences preferences(file);
        EXPECT_EQ(preferences.GetInt("key1", 7), 7) << name;
        EXPECT_EQ(preferences.GetInt("coins", 7), 7) << name;
        EXPECT_EQ(preferences.SetAsideFile(), folder / "preferences.damaged-1.sqlite") << name;
        EXPECT_EQ(Files::ReadText(folder / "preferences.damaged-1.sqlite").Value(), damagedBytes) << name;

        const std::vector<MemoryConsole::Line> lines = twins.Console().Lines();
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_EQ(lines[0].level, ConsoleLevel::Warning);
        EXPECT_NE(lines[0].text.find("set aside as preferences.damaged-1.sqlite"), std::string::npos) << lines[0].text;

        // The fresh file works, and lasts.
        preferences.SetInt("coins", 11);
        // A second store opens the file while the first is still open, so the 11 must already have
        // been written.
        EXPECT_EQ(SqlitePreferences(file).GetInt("coins"), 11) << name;
    }
}

TEST(SqlitePreferences, ASecondDamagedFileDoesNotReplaceTheFirst)
{
    PlatformTwins twins;
    TemporaryFolder folder;
    const std::filesystem::path file = folder / SqlitePreferences::FILE_NAME;
    ASSERT_TRUE(Files::Write(file, std::string(4096, 'a')).Ok());
    {
        // Opening alone sets the file aside, and leaving the scope closes the fresh database
        // before the next write replaces it.
        SqlitePreferences preferences(file);
    }
    ASSERT_TRUE(Files::Write(file, std::string(4096, 'b')).Ok());
    SqlitePreferences preferences(file);

    // Number 1 is taken, so the second file gets 2 and the first keeps its bytes.
    EXPECT_EQ(preferences.SetAsideFile(), folder / "preferences.damaged-2.sqlite");
    EXPECT_EQ(Files::ReadText(folder / "preferences.damaged-1.sqlite").Value(), std::string(4096, 'a'));
    EXPECT_EQ(Files::ReadText(folder / "preferences.damaged-2.sqlite").Value(), std::string(4096, 'b'));
    EXPECT_EQ(twins.Console().Lines().size(), 2u);
}

TEST(SqlitePreferences, AnUnusableFileLeavesThePreferencesInMemory)
{
    PlatformTwins twins;
    TemporaryFolder folder;
    // A folder cannot be opened as a database, and is not damaged: it stays where it is.
    const std::filesystem::path file = folder / SqlitePreferences::FILE_NAME;
    std::filesystem::create_directory(file);

    SqlitePreferences preferences(file);
    preferences.SetInt("coins", 4);
    EXPECT_EQ(preferences.GetInt("coins"), 4);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(preferences.SetAsideFile().empty());
    // One error covers the failed opening; the later set and get add none.
    EXPECT_EQ(twins.Console().Texts(ConsoleLevel::Error).size(), 1u);
}
