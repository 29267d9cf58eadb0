/*
 * Tests how settings are gathered from defaults, a config file and command-line arguments, with
 * the arguments winning. The fixture writes the config text into a temporary folder, then parses
 * it along with the arguments. A successful parse yields settings; otherwise the result has none
 * and carries a message and an exit code, which is zero for help and version.
 */
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "support/engine/PlatformTwins.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::TemporaryFolder;

namespace {

struct SettingsTest : testing::Test {
    // An empty config writes no file, so the parser meets a missing one and must treat it as
    // normal. The write is checked with EXPECT because the ASSERT forms need a function that
    // returns void.
    ParsedSettings Parse(std::vector<std::string> arguments, std::string config = "")
    {
        if (!config.empty()) {
            EXPECT_TRUE(Files::Write(ConfigFile(), config).Ok());
        }
        return Settings::Parse(arguments, ConfigFile());
    }
    std::filesystem::path ConfigFile() const { return folder / "velloran.conf"; }

    TemporaryFolder folder;
};

} // namespace

TEST_F(SettingsTest, DefaultsWithoutArgumentsOrFile)
{
    const ParsedSettings parsed = Parse({});
    ASSERT_TRUE(parsed.settings) << parsed.message;
    const Settings& settings = *parsed.settings;
    EXPECT_EQ(settings.platform, Platform::Android);
    EXPECT_FALSE(settings.debug);
    EXPECT_TRUE(settings.dataDir.empty());
    // Without an account setting, the login name is used and must not be empty.
    EXPECT_EQ(settings.account, Settings::LoginName());
    EXPECT_FALSE(settings.account.empty());
    EXPECT_TRUE(settings.cloudUrl.empty());
    EXPECT_FALSE(settings.seed);
    EXPECT_FALSE(settings.size);
    EXPECT_TRUE(settings.language.empty());
}

TEST_F(SettingsTest, ReadsEveryKeyFromTheCommandLine)
{
    // Values may follow as the next argument or after an equals sign, and a bare --debug means
    // true. The seed is 2^64 - 1, the largest that fits in 64 bits.
    const ParsedSettings parsed = Parse({"--data-dir", "/tmp/d", "--platform=ios", "--debug", "--account", "ann",
                                         "--cloud-url", "http://127.0.0.1:8080/dav/", "--seed", "18446744073709551615",
                                         "--size", "540x960", "--language", "korean"});
    ASSERT_TRUE(parsed.settings) << parsed.message;
    const Settings& settings = *parsed.settings;
    EXPECT_EQ(settings.dataDir, "/tmp/d");
    EXPECT_EQ(settings.platform, Platform::Ios);
    EXPECT_TRUE(settings.debug);
    EXPECT_EQ(settings.account, "ann");
    EXPECT_EQ(settings.cloudUrl, "http://127.0.0.1:8080/dav/");
    EXPECT_EQ(settings.seed, UINT64_MAX);
    EXPECT_EQ(settings.size, (WindowSize{540, 960}));
    EXPECT_EQ(settings.language, "korean");
}

TEST_F(SettingsTest, TheCommandLineWinsOverTheFile)
{
    // Platform and debug are in both places and the arguments win, even to turn debug off; seed
    // and account come from the file alone. Comments, blank lines, indentation and quotes around a
    // value are accepted.
    const ParsedSettings parsed = Parse({"--platform", "editor", "--debug=false"}, R"(# my settings

platform = ios
debug = true
  seed = 42
account = "bob"
)");
    ASSERT_TRUE(parsed.settings) << parsed.message;
    EXPECT_EQ(parsed.settings->platform, Platform::Editor);
    EXPECT_FALSE(parsed.settings->debug);
    EXPECT_EQ(parsed.settings->seed, 42u);
    EXPECT_EQ(parsed.settings->account, "bob");
}

TEST_F(SettingsTest, WrongOptionsAndValuesNameTheSetting)
{
    // Each expected text need only occur in the message. A size of "0x960" has the right form but
    // no width, and the last case leaves the seed without a value.
    const struct {
        std::vector<std::string> arguments;
        const char* expected;
    } cases[] = {
        {{"--colour", "red"}, "--colour"},
        {{"--platform", "xbox"}, "--platform: 'xbox'"},
        {{"--seed", "-1"}, "--seed: '-1'"},
        {{"--seed", "12ab"}, "--seed"},
        {{"--size", "540"}, "--size: '540'"},
        {{"--size", "0x960"}, "--size"},
        {{"--debug=maybe"}, "--debug"},
        {{"--data-dir="}, "--data-dir"},
        {{"stray"}, "stray"},
        {{"--seed"}, "--seed"},
    };
    for (const auto& [arguments, expected] : cases) {
        const ParsedSettings parsed = Parse(arguments);
        EXPECT_FALSE(parsed.settings) << expected;
        EXPECT_NE(parsed.exitCode, 0) << expected;
        EXPECT_NE(parsed.message.find(expected), std::string::npos) << parsed.message;
    }
}

TEST_F(SettingsTest, ABadConfigLineNamesTheFileAndLine)
{
    const struct {
        const char* config;
        std::string expected;
    } cases[] = {
        {"seed = 1\ncolour = red\n", ":2: unknown setting 'colour'"},
        {"# fine\n\nplatform = xbox\n", ":3: platform: 'xbox' is not one of android, ios, editor"},
        {"size 540x960\n", ":1: 'size 540x960' is not a line 'key = value'"},
        {"debug = perhaps", ":1: debug: 'perhaps'"},
    };
    for (const auto& [config, expected] : cases) {
        const ParsedSettings parsed = Parse({}, config);
        EXPECT_FALSE(parsed.settings);
        EXPECT_EQ(parsed.exitCode, 2);
        EXPECT_NE(parsed.message.find(ConfigFile().string() + expected), std::string::npos) << parsed.message;
    }
}

TEST_F(SettingsTest, HelpAndVersionStopWithoutError)
{
    const ParsedSettings version = Parse({"--version"});
    EXPECT_FALSE(version.settings);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.message, "Velloran " + std::string(VELLORAN_TEST_VERSION));

    const ParsedSettings help = Parse({"--help"});
    EXPECT_FALSE(help.settings);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* key : {"--data-dir", "--platform", "--debug", "--account", "--cloud-url", "--seed", "--size",
                            "--language", "--version"})
        EXPECT_NE(help.message.find(key), std::string::npos) << key;
}

TEST_F(SettingsTest, AnUnreadableConfigFileIsAnError)
{
    // A folder at this path exists but cannot be read as a file; unlike a missing file, that must
    // stop the parse.
    std::filesystem::create_directory(ConfigFile());
    const ParsedSettings parsed = Parse({});
    EXPECT_FALSE(parsed.settings);
    EXPECT_NE(parsed.message.find(ConfigFile().string()), std::string::npos) << parsed.message;
}

TEST_F(SettingsTest, TheDefaultFileFollowsXdg)
{
    const Engine::Testing::ScopedEnvironment config("XDG_CONFIG_HOME", "/somewhere");
    EXPECT_EQ(Settings::DefaultConfigFile(), "/somewhere/velloran/velloran.conf");
}
