#include "framework/core/Options.h"
#include "services/AnalyticsManagecr.h"
#include "services/CloudService.h"
#include "services/PlatformService.h"
#include "services/PushManager.h"
#include "services/backends/ServiceDatabase.h"
#include "support/services/ServiceTwins.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace ZorvKel3 {
namespace {

using ZorvFrame::PlatformService;
using ZorvFrame::PushManager;
using ZorvFrame::SystemLanguage;

// The three blocks each build new twins, so no sign-in carries over from one start to the next.
// With automatic sign-in off, Initialize is finished at once and asks nobody. With it on, the
// service counts as initialized only after the sign-in has answered, which takes up to two frames
// here.
TEST(PlatformService, StartUpSignsInOnlyWhereAutomaticSignInIsOn)
{
    {
        Testing::ServiceTwins twins(Engine::Platform::Android);
        auto& games = twins.Make<PlatformService>();
        games.Initialize();
        EXPECT_TRUE(games.IsInitialized()) << "automatic sign-in is off on Android at first";
        EXPECT_EQ(twins.Games().Authentications(), 0);
    }
    {
        Testing::ServiceTwins twins(Engine::Platform::Ios);
        auto& games = twins.Make<PlatformService>();
        games.Initialize();
        EXPECT_FALSE(games.IsInitialized());
        twins.World().Frames(2);
        EXPECT_TRUE(games.IsInitialized());
        EXPECT_TRUE(games.IsAuthenticated());
        EXPECT_EQ(twins.Games().Authentications(), 1);
    }
    {
        // A player who signed in once on Android is signed in at the next start, and the stored cloud sign-in
        // follows.
        Testing::ServiceTwins twins(Engine::Platform::Android);
        // The option and the stored cloud sign-in type are set before the components are made, so
        // both are in place when they start. Six frames leave room for two sign-ins in a row,
        // first the games service and then the cloud.
        ZorvFrame::Options::SetAudoSignIn(true);
        Engine::Preferences::Current().SetInt(ZorvFrame::CloudService::AUTH_TYPE, 1);
        auto& games = twins.Make<PlatformService>();
        auto& cloud = twins.Make<ZorvFrame::CloudService>();
        games.Initialize();
        twins.World().Frames(6);
        EXPECT_TRUE(games.IsAuthenticated());
        EXPECT_TRUE(cloud.IsAuthenticated());
    }
}

// An unforced sign-in while already signed in is answered from the known state, so the
// authentication count stays at 1. The forced one goes to the games service again and raises it to
// 2.
TEST(PlatformService, ASecondSignInAsksTheGamesServiceOnlyWhenForced)
{
    Testing::ServiceTwins twins;
    auto& games = twins.Make<PlatformService>();
    std::vector<bool> answers;
    games.SignIn([&](bool ok) { answers.push_back(ok); }, false);
    twins.World().Frames(2);
    EXPECT_TRUE(ZorvFrame::Options::AudoSignIn()) << "Android remembers the sign-in";
    games.SignIn([&](bool ok) { answers.push_back(ok); }, false);
    // Even an answer that is already known is not given inside the call. The list still holds one
    // entry here and gets its second only after the next frame, so callers may rely on SignIn
    // returning before their callback runs.
    EXPECT_EQ(answers.size(), 1u);
    twins.World().Frame();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(twins.Games().Authentications(), 1);
    games.SignIn([&](bool ok) { answers.push_back(ok); }, true);
    twins.World().Frame();
    EXPECT_EQ(twins.Games().Authentications(), 2);
}

// Category names are matched without regard to case: "level" and "LEVEL" both end on
// leaderboard_level. A name with no leaderboard is logged as invalid.
TEST(PlatformService, ReportsScoresToTheLeaderboardOfACategory)
{
    Testing::ServiceTwins twins;
    auto& games = twins.Make<PlatformService>();
    games.ReportLeaderboard("Level", 10);
    twins.World().Frame();
    // The signed-out report is dropped, not queued: after the later sign-in the board holds 1200
    // and not the 10 sent here.
    EXPECT_TRUE(twins.Games().TopScores("leaderboard_level", 5).empty()) << "signed out: nothing is reported";

    games.SignIn({}, false);
    twins.World().Frames(2);
    games.ReportLeaderboard("level", 1200);
    games.ReportLeaderboard("LEVEL", 900);
    games.ReportLeaderboard("Arcade", 55);
    games.ReportLeaderboard("Unknown", 1);
    twins.World().Frame();
    const auto level = twins.Games().TopScores("leaderboard_level", 5);
    // Must be an ASSERT, since the next lines index the first row and would read past the end of
    // an empty result. One row from two reports means that a player has one entry per board: 900
    // came after 1200 and did not replace it.
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0].score, 1200) << "a leaderboard keeps the best";
    EXPECT_EQ(level[0].player, "alice");
    EXPECT_EQ(twins.Games().TopScores("leaderboard_arcade", 5).size(), 1u);
    EXPECT_EQ(twins.Count("Invalid leaderboard id - Unknown"), 1u);
    EXPECT_EQ(twins.Count("Report score - id: level, score: 1200"), 1u);
}

// Opening a screen while signed out starts a sign-in by itself, shows the progress overlay
// meanwhile, and opens the screen once the sign-in has succeeded. The overlay has to be gone by
// then, or it would stay over the leaderboards.
TEST(PlatformService, OpensItsScreensAfterSigningIn)
{
    Testing::ServiceTwins twins;
    auto& games = twins.Make<PlatformService>();
    games.OpenLeaderboards();
    EXPECT_TRUE(twins.Screens().ProgressShown());
    EXPECT_EQ(twins.Screens().leaderboards, 0);
    twins.World().Frames(2);
    EXPECT_FALSE(twins.Screens().ProgressShown());
    EXPECT_EQ(twins.Screens().leaderboards, 1);
    games.OpenAchievements();
    EXPECT_EQ(twins.Screens().achievements, 1) << "signed in: at once";
}

// Saved games have no caller in the game, but each request still hears once, with its own answer and its own data.
TEST(PlatformService, OverlappingSavedGameRequestsEachHearOnce)
{
    {
        Testing::ServiceTwins twins;
        auto& games = twins.Make<PlatformService>();
        std::vector<std::string> heard;
        // Both saves are made before any frame runs, so the second arrives while the first is
        // still waiting for the sign-in that the requests themselves bring about. If the service
        // kept a single callback, the second would overwrite the first and "first true" would be
        // missing.
        games.Save("slot", "first", [&](bool ok) { heard.push_back(fmt::format("first {}", ok)); });
        games.Save("other", "second", [&](bool ok) { heard.push_back(fmt::format("second {}", ok)); });
        twins.World().Frames(4);
        EXPECT_EQ(heard, (std::vector<std::string>{"first true", "second true"}));

        std::vector<std::optional<std::string>> loaded;
        games.Load("slot", [&](std::optional<std::string> data) { loaded.push_back(data); });
        games.Load("other", [&](std::optional<std::string> data) { loaded.push_back(data); });
        // Two frames are enough here where the saves were given four, as the player is signed in
        // by now. Each load must bring back the text stored under its own slot name, in the order
        // of the calls.
        twins.World().Frames(2);
        EXPECT_EQ(loaded, (std::vector<std::optional<std::string>>{"first", "second"}));
    }
    {
        // With no account the sign-in fails, and both callers hear so.
        Testing::ServiceTwins twins(Engine::Platform::Android, "");
        auto& games = twins.Make<PlatformService>();
        int refused = 0;
        // The sum tells the outcomes apart: a refusal adds 1 and a success 100. Two refusals give
        // 2, one refusal and one success give 101, and a caller that never hears leaves the sum at
        // 1.
        games.Save("slot", "data", [&](bool ok) { refused += ok ? 100 : 1; });
        games.Load("slot", [&](std::optional<std::string> data) { refused += data ? 100 : 1; });
        twins.World().Frames(4);
        EXPECT_EQ(refused, 2);
    }
}

// Achievements can be updated only after a sign-in has loaded them; before that the call logs a
// line and changes nothing. A value of 100 stars completes every goal at or below it, here the
// first two entries, and leaves the one at 180 open.
TEST(PlatformService, CompletesAnAchievementWhosGoalIsReached)
{
    Testing::ServiceTwins twins;
    auto& games = twins.Make<PlatformService>();
    games.UpdateAchievement("stars", 100);
    EXPECT_EQ(twins.Count("Not initialized achievements system."), 1u);
    games.SignIn({}, false);
    twins.World().Frames(3);
    games.UpdateAchievement("stars", 100);
    // The same value is sent twice on purpose. The games service must still end up with two
    // achievements, so an update that completes nothing new adds no entry.
    games.UpdateAchievement("stars", 100);
    EXPECT_TRUE(games.Achievements()[0].IsCompleted);
    EXPECT_TRUE(games.Achievements()[1].IsCompleted);
    EXPECT_FALSE(games.Achievements()[2].IsCompleted) << "180 stars are not reached";
    twins.World().Frame();
    EXPECT_EQ(twins.Games().Achievements().size(), 2u);
}

TEST(PushManager, StartsWithOrWithoutPermissionAndSwitchesDelivery)
{
    {
        Testing::ServiceTwins twins;
        auto& push = twins.Make<PushManager>();
        push.SetAppId("");
        push.Initialize();
        EXPECT_TRUE(push.IsInitialized());
        // The manager reports itself initialized although the backend was never started. Code that
        // waits for push therefore goes on, and switching the option later does not turn delivery
        // on.
        EXPECT_EQ(twins.Push().Initializations(), 0);
        ZorvFrame::Options::SetAllowNotification(true);
        EXPECT_FALSE(twins.Push().DeliveryEnabled()) << "no application id: push is off";
    }
    for (const Engine::Platform platform : {Engine::Platform::Android, Engine::Platform::Ios}) {
        Testing::ServiceTwins twins(platform);
        // The denying backend is put in before the manager is made and initialized, so the manager
        // meets the refusal at its start. A refusal must not keep it from becoming initialized.
        // The permission prompt appears once on iOS and not at all on Android.
        twins.SetPush(std::make_unique<LocalPush>(PushPermission::Denied));
        auto& push = twins.Make<PushManager>();
        push.Initialize();
        EXPECT_TRUE(push.IsInitialized());
        EXPECT_FALSE(push.HasPermission());
        EXPECT_EQ(twins.Push().Prompts(), platform == Engine::Platform::Ios ? 1 : 0);
    }
    Testing::ServiceTwins twins;
    auto& push = twins.Make<PushManager>();
    push.Initialize();
    EXPECT_TRUE(push.HasPermission());
    EXPECT_TRUE(twins.Logged("[PUSH MANAGER] Subscription user id: "));
    ZorvFrame::Options::SetAllowNotification(true);
    EXPECT_TRUE(twins.Push().DeliveryEnabled());
    ZorvFrame::Options::SetAllowNotification(false);
    EXPECT_FALSE(twins.Push().DeliveryEnabled());

    // A duplicate that goes leaves the registered one's switch in place.
    twins.Make<PushManager>("duplicate").Owner().Destroy();
    // A frame runs so that the destruction is carried out before the option changes. The option
    // was last set to false, so turning it on is a real change, and it reaches the backend only if
    // the first manager is still listening.
    twins.World().Frame();
    ZorvFrame::Options::SetAllowNotification(true);
    EXPECT_TRUE(twins.Push().DeliveryEnabled());
}

// The codes are not simply the first letters of the language names: Traditional Chinese carries
// its script, Norwegian becomes nb, and Icelandic is answered with English.
TEST(PushManager, MapsSystemLanguagesToCodes)
{
    EXPECT_EQ(PushManager::GetLanguageCodeFromSystemLanguage(SystemLanguage::ChineseTraditional), "zh-Hant");
    EXPECT_EQ(PushManager::GetLanguageCodeFromSystemLanguage(SystemLanguage::Norwegian), "nb");
    EXPECT_EQ(PushManager::GetLanguageCodeFromSystemLanguage(SystemLanguage::Icelandic), "en");
    Testing::ServiceTwins twins;
    auto& push = twins.Make<PushManager>();
    push.SetLanguage(SystemLanguage::Korean);
    EXPECT_EQ(twins.Push().Language(), "ko");
}

TEST(AnalyticsManagecr, NamesLevelEventsByTheirHundreds)
{
    Testing::ServiceTwins twins;
    twins.Analytics().Start({});
    // The event name carries the level divided by 100, padded to at least two digits: 57 gives 00,
    // 250 gives 02, and 12345 gives 123, which shows that two digits are a minimum and not a
    // limit. The parameter carries the whole level, padded to four digits.
    const struct {
        int level;
        const char* start;
        const char* parameter;
    } cases[] = {{57, "level_start_00", "0057"}, {250, "level_start_02", "0250"}, {12345, "level_start_123", "12345"}};
    for (const auto& [level, start, parameter] : cases)
        AnalyticsManagecr::LEVEL_START(level);
    AnalyticsManagecr::LEVEL_CLEAR(57);
    AnalyticsManagecr::LEVEL_FAILED(57);
    const auto events = twins.Analytics().Events();
    // Three starts, one clear and one failure make five events, in the order of the calls. The
    // indexes below depend on that, so a wrong count ends the test here.
    ASSERT_EQ(events.size(), 5u);
    for (size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(events[index].name, cases[index].start);
        EXPECT_EQ(events[index].parameters,
                  (std::vector<std::pair<std::string, std::string>>{{"level", cases[index].parameter}}));
    }
    EXPECT_EQ(events[3].name, "level_clear_00");
    EXPECT_EQ(events[4].name, "level_fail_00");
    // LEVEL2STR keeps only the last two digits, 1257 % 100 = 57, and pads them to four. It is not
    // the text used as the event parameter, where 250 stays "0250".
    EXPECT_EQ(AnalyticsManagecr::LEVEL2STR(1257), "0057");
    EXPECT_EQ(AnalyticsManagecr::COUNT2STR(7), "0007");
}

TEST(AnalyticsManagecr, KeepsABoundedNumberOfEvents)
{
    Testing::ServiceTwins twins;
    twins.Analytics().Start({});
    // Five events more than fit are sent, with levels counting up from 0. Levels 0 to 4 are pushed
    // out, so the oldest one kept is level 5.
    for (int index = 0; index < LocalAnalytics::MAX_EVENTS + 5; ++index)
        AnalyticsManagecr::LEVEL_CLEAR(index);
    const auto events = twins.Analytics().Events();
    EXPECT_EQ(events.size(), static_cast<size_t>(LocalAnalytics::MAX_EVENTS));
    EXPECT_EQ(events.front().parameters[0].second, "0005") << "the oldest went first";
}

TEST(ServiceDatabase, ADamagedFileMakesOnlyItsServiceUnavailable)
{
    Testing::ServiceTwins twins;
    const std::filesystem::path file = twins.DataFolder() / "games-damaged.sqlite";
    // The temporary stream is closed at the end of this statement, so all the bytes are on disk
    // before LocalGames opens the file. A run of x characters has no SQLite header, which gives
    // the error text expected below.
    std::ofstream(file) << std::string(8192, 'x');
    LocalGames games(file, "alice");
    EXPECT_EQ(twins.Count("The local games service is unavailable: file is not a database"), 1u);
    // Starts as true so that false can only come from the callback having run with a refusal.
    bool answer = true;
    games.Authenticate([&](bool ok) { answer = ok; });
    games.ReportScore("leaderboard_level", 5, [](bool) {});
    twins.World().Frame();
    EXPECT_FALSE(answer) << "the games service answers as one that is not there";
    EXPECT_TRUE(games.TopScores("leaderboard_level", 3).empty());
    EXPECT_EQ(twins.Messages().size(), 1u) << "one error line, and no more for later calls";

    // A second database in the same folder opens normally, so the damage stays with the one file
    // and its service.
    ServiceDatabase healthy("local store", twins.DataFolder() / "store.sqlite",
                            "CREATE TABLE IF NOT EXISTS t (v TEXT);");
    EXPECT_TRUE(healthy.Available());
}

// Makes the file read-only even for the superuser, who writes to files without write permission; false where the
// file system has no such flag.
bool SetImmutable(const std::filesystem::path& file, bool immutable)
{
    // Opening for reading is enough to read and change the flags, and it still works once the
    // write permission is gone.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // The old flags are read first and only the immutable bit is changed, so other attributes of
    // the file survive. If the open or the read failed, done is already false and the write below
    // is skipped.
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0)
        ::close(fd);
    return done;
}

TEST(ServiceDatabase, AReadOnlyFileMakesItsServiceUnavailable)
{
    Testing::ServiceTwins twins;
    const std::filesystem::path file = twins.DataFolder() / "ro.sqlite";
    {
        // Creates a valid database and goes out of scope before the permissions change, so the
        // next instance opens the file afresh and finds it read-only.
        ServiceDatabase made("local store", file, "CREATE TABLE IF NOT EXISTS t (v TEXT);");
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // An ordinary user is stopped by the permission bits alone, so the flag is tried only for the
    // superuser. Where it cannot be set, the file would stay writable and the test would prove
    // nothing, hence the skip.
    if (::geteuid() == 0 && !SetImmutable(file, true))
        GTEST_SKIP() << "the superuser writes to read-only files, and this file system cannot stop it";
    {
        ServiceDatabase readOnly("local store", file, "CREATE TABLE IF NOT EXISTS t (v TEXT);");
        EXPECT_FALSE(readOnly.Available());
        EXPECT_FALSE(readOnly.Run("INSERT INTO t VALUES ('x')"));
    }
    // An immutable file cannot be deleted, even by the superuser, so the flag has to come off
    // before the test ends. The checks above are EXPECTs for that reason too: an ASSERT would
    // return early and leave the file locked.
    if (::geteuid() == 0)
        SetImmutable(file, false);
    EXPECT_EQ(twins.Count("The local store is unavailable: the file is read-only"), 1u);
    // The failed Run adds no message of its own; the single line comes from opening the file.
    EXPECT_EQ(twins.Messages().size(), 1u);
}

} // namespace
} // namespace ZorvKel3
