/*
 * Checks how CloudService signs in, saves and loads together with the games service and the social
 * login behind it. The helpers of CloudFixture start a request, play five frames and return what
 * the callback received, so the tests read as plain calls. Where the moment of an answer matters,
 * a test calls the service itself and looks before it plays a frame. Some tests change the cloud
 * behind a signed-in service, to make it unreachable or to hold back its answers.
 */
#include "content/Player.h"
#include "engine/platform/Preferences.h"
#include "framework/codecs/TxtCompression.h"
#include "services/CloudService.h"
#include "services/FacebookManager.h"
#include "services/PlatformService.h"
#include "support/services/ServiceTwins.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

namespace ZorvKel3 {
namespace {

using AuthType = ZorvFrame::CloudService::AuthType;
using LoadFault = ZorvFrame::CloudService::LoadFault;
using ZorvFrame::CloudService;
using ZorvFrame::FacebookManager;
using ZorvFrame::PlatformService;
using namespace std::chrono_literals;

// The three services of a cloud sign-in, started as the boot chain starts them.
struct CloudFixture {
    // The cloud service is created but not initialized here: a sign-in also brings it to that
    // state, and the start-up test calls Initialize itself.
    explicit CloudFixture(Engine::Platform platform = Engine::Platform::Android) : twins(platform)
    {
        games = &twins.Make<PlatformService>("games");
        social = &twins.Make<FacebookManager>("social");
        cloud = &twins.Make<CloudService>("cloud");
        games->Initialize();
        social->Initialize();
        twins.World().Frame();
    }

    // Signs in and plays frames until the answer; the answers that arrived.
    std::vector<bool> SignIn(AuthType type)
    {
        // A list of answers, so that a second one for the same request would show. The callback
        // refers to this local, so the answer has to arrive within the five frames, before the
        // function returns.
        std::vector<bool> answers;
        cloud->SignIn(type, [&answers](bool ok) { answers.push_back(ok); });
        twins.World().Frames(5);
        return answers;
    }

    struct Loaded {
        bool ok = false;
        std::string date;
        std::string player;
    };
    std::optional<Loaded> Load()
    {
        // For loads that are expected to start: a refused one fails the checks below. The result
        // is empty if no answer came, so the tests can read it only after a load that answered.
        std::optional<Loaded> loaded;
        int calls = 0;
        const bool started = cloud->Load([&](bool ok, std::string date, std::string player) {
            ++calls;
            loaded = Loaded{ok, std::move(date), std::move(player)};
        });
        twins.World().Frames(5);
        EXPECT_TRUE(started);
        EXPECT_EQ(calls, 1);
        return loaded;
    }

    std::optional<bool> Save(std::string json, bool forced, bool* started = nullptr)
    {
        // Empty means that no answer came, which is not the same as false. A save refused at once
        // leaves it empty and sets started to false; a save that fails later gives false with
        // started true.
        std::optional<bool> outcome;
        const bool didStart = cloud->Save(std::move(json), forced, [&](bool ok) { outcome = ok; });
        if (started)
            *started = didStart;
        twins.World().Frames(5);
        return outcome;
    }

    std::string StoredRecord(const std::string& userId)
    {
        std::string value;
        twins.Cloud().ReadUser(userId, [&](ReadOutcome outcome) { value = outcome.value; });
        twins.World().Frame();
        return value;
    }

    Testing::ServiceTwins twins;
    PlatformService* games = nullptr;
    FacebookManager* social = nullptr;
    CloudService* cloud = nullptr;
};

TEST(CloudService, SignsInWithEachProviderAndRemembersIt)
{
    for (const AuthType type : {AuthType::GooglePlay, AuthType::GameCenter, AuthType::Facebook}) {
        CloudFixture f;
        EXPECT_EQ(f.SignIn(type), std::vector<bool>{true}) << CloudService::TypeName(type);
        EXPECT_TRUE(f.cloud->IsInitialized());
        EXPECT_TRUE(f.cloud->IsAuthenticated());
        EXPECT_EQ(f.cloud->Type(), type);
        // The provider is stored as the number of its enumerator, so renumbering AuthType would
        // change the meaning of settings already stored.
        EXPECT_EQ(Engine::Preferences::Current().GetInt(CloudService::AUTH_TYPE), static_cast<int>(type));
        ASSERT_TRUE(f.cloud->User());
        EXPECT_EQ(f.cloud->User()->displayName, "alice");
        // The same account gives the same id, whatever the provider and the machine.
        EXPECT_EQ(f.cloud->User()->userId, CloudBackend::UserIdFor("alice"));
        EXPECT_TRUE(f.twins.Logged("[CLOUD SERVICE] User signed in successfully: alice (" +
                                   CloudBackend::UserIdFor("alice") + ")"));
    }
}

// The two failures leave different states. Asking for None keeps the user signed in, while the
// failed Facebook attempt ends the session. In both cases the stored type stays GooglePlay, so the
// next start can still try the provider that worked.
TEST(CloudService, FailedSignInsReportFalseOnceAndKeepTheStoredProvider)
{
    CloudFixture f;
    EXPECT_EQ(f.SignIn(AuthType::GooglePlay), std::vector<bool>{true});

    // None answers false one frame later and changes nothing.
    std::vector<bool> answers;
    f.cloud->SignIn(AuthType::None, [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty());
    f.twins.World().Frame();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(f.cloud->IsAuthenticated());

    // A social login that could not start fails at once; the earlier provider stays stored.
    Engine::ScopedCurrent<SocialLogin, LocalSocialLogin> broken("");
    // Initialized again so that the manager meets the replaced login, which can't start.
    f.social->Initialize();
    f.twins.World().Frame();
    EXPECT_FALSE(f.social->IsValidState());
    EXPECT_EQ(f.SignIn(AuthType::Facebook), std::vector<bool>{false});
    EXPECT_TRUE(f.twins.Logged("[FACEBOOK MANAGER] Facebook is not active."));
    EXPECT_TRUE(f.cloud->IsInitialized());
    EXPECT_FALSE(f.cloud->IsAuthenticated());
    EXPECT_EQ(f.cloud->Type(), AuthType::GooglePlay);
}

// No PlatformService exists here. The request must still end with one false and leave the service
// initialized, or whoever waits for that state would wait for good.
TEST(CloudService, GamesServiceSignInFailsWithoutAStartedGamesService)
{
    Testing::ServiceTwins twins;
    CloudService& cloud = twins.Make<CloudService>();
    std::vector<bool> answers;
    cloud.SignIn(AuthType::GooglePlay, [&](bool ok) { answers.push_back(ok); });
    twins.World().Frames(3);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(cloud.IsInitialized());
    EXPECT_EQ(cloud.Type(), AuthType::None);
}

// All three requests start before a frame is played. An expected answer adds 1 and a wrong one
// 100, so each sum tells what happened: 0 is no answer, 2 is a double one and 100 is a wrong one.
TEST(CloudService, OverlappingSignInsEachHearOnce)
{
    CloudFixture f;
    int first = 0, second = 0, third = 0;
    f.cloud->SignIn(AuthType::GooglePlay, [&](bool ok) { first += ok ? 1 : 100; });
    f.cloud->SignIn(AuthType::Facebook, [&](bool ok) { second += ok ? 1 : 100; });
    f.cloud->SignIn(AuthType::None, [&](bool ok) { third += ok ? 100 : 1; });
    f.twins.World().Frames(6);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 1);
}

TEST(CloudService, StartUpSignsInWithTheStoredProviderAndSignOutForgetsIt)
{
    {
        CloudFixture f;
        EXPECT_EQ(f.SignIn(AuthType::Facebook), std::vector<bool>{true});
        f.cloud->UpdateSavedTime();
        f.cloud->SignOut();
        EXPECT_FALSE(f.cloud->IsAuthenticated());
        EXPECT_FALSE(f.cloud->User());
        EXPECT_EQ(f.cloud->Type(), AuthType::None);
        // Signing out drops the user and the provider but keeps the time of the last save.
        EXPECT_FALSE(f.cloud->LatestSavedTime().empty());
        EXPECT_FALSE(f.twins.Social().IsLoggedIn());
    }
    {
        CloudFixture f;
        // Stores the provider as an earlier sign-in would have. Initialize then signs in by itself
        // and is not finished until that attempt has answered.
        f.cloud->SetType(AuthType::Facebook);
        f.cloud->Initialize();
        EXPECT_FALSE(f.cloud->IsInitialized());
        f.twins.World().Frames(4);
        EXPECT_TRUE(f.cloud->IsInitialized());
        EXPECT_TRUE(f.cloud->IsAuthenticated());
        EXPECT_TRUE(f.twins.Logged("[CLOUD SERVICE] Initialize with Facebook"));
    }
    {
        CloudFixture f;
        f.cloud->Initialize();
        // Without a stored provider there is nothing to wait for, so Initialize is finished before
        // it returns and no frame is needed.
        EXPECT_TRUE(f.cloud->IsInitialized());
        EXPECT_FALSE(f.cloud->IsAuthenticated());
    }
}

TEST(CloudService, UnforcedSavesWaitTenMinutes)
{
    CloudFixture f;
    EXPECT_FALSE(f.cloud->Save("{}", true)) << "signed out";
    f.SignIn(AuthType::GooglePlay);

    f.twins.Clock().SetLocal({2025, 3, 1, 10, 0, 0});
    // At 10:00:00 this stamp is 9 min 59 s old, one second short of the limit. The later 09:50:00
    // is exactly ten minutes old and lets the save through.
    f.cloud->SetLatestSavedTime("2025-03-01 09:50:01");
    bool started = true;
    // Tests that the optional is empty, not that it holds false: a save that is held off never
    // calls back.
    EXPECT_FALSE(f.Save("{}", false, &started));
    EXPECT_FALSE(started);
    EXPECT_TRUE(f.twins.Logged("[CLOUD SERVICE] Expiration time remaining after last update - 2025-03-01 09:50:01"));

    f.cloud->SetLatestSavedTime("2025-03-01 09:50:00");
    EXPECT_EQ(f.Save("{}", false, &started), true);
    EXPECT_EQ(f.cloud->LatestSavedTime(), "2025-03-01 10:00:00");

    EXPECT_EQ(f.Save("{}", true, &started), true) << "a forced save goes at any time";

    // A stamp that can't be read counts as expired, even 30 February, which has the right form but
    // is no real day. Otherwise one bad setting could hold off unforced saves for good.
    for (const char* unreadable : {"", "01/03/2025 09:59", "2025-02-30 10:00:00"}) {
        f.cloud->SetLatestSavedTime(unreadable);
        EXPECT_TRUE(f.cloud->IsExpiredSavedTime()) << unreadable;
    }
}

TEST(CloudService, SaveWritesTheRecordAndReportsItsOutcome)
{
    CloudFixture f;
    f.SignIn(AuthType::GooglePlay);
    f.twins.Clock().SetLocal({2025, 3, 1, 10, 0, 0});
    const std::string player = TxtCompression::Compress(R"({"coins":42})");
    EXPECT_EQ(f.Save(player, true), true);

    const std::string stored = f.StoredRecord(CloudBackend::UserIdFor("alice"));
    // Compared as text, so the order of the keys counts: date first, then player. The player goes
    // into the record still compressed.
    EXPECT_EQ(stored, nlohmann::ordered_json({{"date", "2025-03-01 10:00:00"}, {"player", player}}).dump());

    // A write that fails says so, and does not stamp the saved time.
    f.twins.SetCloud(std::make_unique<LocalCloud>(f.twins.DataFolder()));
    // The new cloud was given the data folder where it needs a file, so its write fails. The clock
    // moves on an hour so that a stamp wrongly made by that write would read 11:00:00.
    f.twins.Clock().SetLocal({2025, 3, 1, 11, 0, 0});
    bool started = false;
    EXPECT_EQ(f.Save(player, true, &started), false);
    EXPECT_TRUE(started);
    EXPECT_EQ(f.cloud->LatestSavedTime(), "2025-03-01 10:00:00");
}

// A cloud whose write answers are held until the test lets them go.
class HeldWrites : public LocalCloud {
public:
    using LocalCloud::LocalCloud;
    void WriteUser(std::string userId, std::string json, std::function<void(WriteOutcome)> answer) override
    {
        // The write itself goes ahead; only its answer is kept back, together with its outcome.
        // The lambda uses this object, which must therefore outlive the write.
        LocalCloud::WriteUser(std::move(userId), std::move(json),
                              [this, answer = std::move(answer)](WriteOutcome outcome) {
                                  held.push_back([answer, outcome] { answer(outcome); });
                              });
    }
    std::vector<std::function<void()>> held;
};

// The answer arrives when its service is already destroyed. The handler must do without the
// service and still report true, because the record was written.
TEST(CloudService, AWriteThatLandsAfterTheServiceWentIsReportedAsDone)
{
    CloudFixture f;
    f.SignIn(AuthType::GooglePlay);
    auto cloud = std::make_unique<HeldWrites>(f.twins.DataFolder() / LocalCloud::FILE_NAME);
    // Keeps access to the held answers after ownership has passed to the twins.
    HeldWrites& writes = *cloud;
    f.twins.SetCloud(std::move(cloud));
    std::optional<bool> outcome;
    ASSERT_TRUE(f.cloud->Save("{}", true, [&](bool ok) { outcome = ok; }));
    f.cloud->Owner().Destroy();
    f.twins.World().Frames(2);
    ASSERT_FALSE(CloudService::IsValidInstance());
    ASSERT_EQ(writes.held.size(), 1u);
    writes.held[0]();
    EXPECT_EQ(outcome, true);
}

TEST(CloudService, GameCenterAuthenticationBeginsBeforeItsCodeIsAskedFor)
{
    CloudFixture f(Engine::Platform::Ios);
    f.SignIn(AuthType::GameCenter);
    ASSERT_TRUE(f.games->IsAuthenticated());
    const size_t before = f.twins.Count("[CLOUD SERVICE] Authentication with - Game Center");
    // The service is already authenticated and the callback is empty, so the log is what counts.
    // It is read before a frame is played, when no posted answer can have arrived yet.
    f.cloud->SignIn(AuthType::GameCenter, {});
    EXPECT_EQ(f.twins.Count("[CLOUD SERVICE] Authentication with - Game Center"), before + 1)
        << "logged on entering, before the code arrives";
    f.twins.World().Frames(5);
    EXPECT_EQ(f.twins.Count("[CLOUD SERVICE] Authentication with - Game Center"), before + 1);
}

TEST(FacebookManager, ASignInWithALoggedInUserOnlyRefreshesTheToken)
{
    CloudFixture f;
    std::vector<std::string> tokens;
    const auto signIn = [&] {
        EXPECT_TRUE(f.social->SignIn([&](bool ok, std::string token) { tokens.push_back(ok ? token : "failed"); }));
        f.twins.World().Frames(2);
    };
    signIn();
    EXPECT_EQ(f.twins.Social().LogIns(), 1);
    signIn();
    EXPECT_EQ(f.twins.Social().LogIns(), 1) << "no second login";
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_FALSE(tokens[1].empty());
    EXPECT_EQ(tokens[1], tokens[0]);
}

// The three outcomes must stay distinct. No copy is a success with empty texts; the other two are
// failures that LastLoadFault tells apart. If they looked like the first, a caller could take a
// stored game for one that does not exist.
TEST(CloudService, LoadTellsAMissingCopyADamagedOneAndAnUnreachableCloudApart)
{
    CloudFixture f;
    bool called = false;
    EXPECT_FALSE(f.cloud->Load([&](bool, std::string, std::string) { called = true; }));
    f.twins.World().Frame();
    EXPECT_FALSE(called) << "signed out: no callback";

    f.SignIn(AuthType::GooglePlay);
    const std::string userId = CloudBackend::UserIdFor("alice");
    auto loaded = f.Load();
    EXPECT_TRUE(loaded->ok);
    EXPECT_EQ(loaded->date, "");
    EXPECT_EQ(loaded->player, "");

    f.Save(TxtCompression::Compress(R"({"coins":42})"), true);
    loaded = f.Load();
    EXPECT_TRUE(loaded->ok);
    EXPECT_EQ(loaded->date, f.cloud->LatestSavedTime());
    EXPECT_EQ(loaded->player, R"({"coins":42})");
    EXPECT_EQ(f.cloud->LastLoadFault(), LoadFault::None);

    const struct {
        const char* what;
        std::string value;
    } damaged[] = {
        {"rubbish", "\x89PNG garbage"},
        {"another object", R"({"name":"x"})"},
        {"a player that does not decompress", R"({"date":"2025-03-01 10:00:00","player":"bm90IGd6aXA="})"},
        {"a player that is no record",
         nlohmann::json({{"date", "d"}, {"player", TxtCompression::Compress("just text")}}).dump()},
        {"a player that is a list",
         nlohmann::json({{"date", "d"}, {"player", TxtCompression::Compress("[1]")}}).dump()},
        {"a player with a key of the wrong type",
         nlohmann::json({{"date", "d"}, {"player", TxtCompression::Compress(R"({"m_gamePoints":"many"})")}}).dump()},
    };
    for (const auto& [what, value] : damaged) {
        // Written straight to the cloud, because Save would wrap the text in a proper record with
        // a date.
        f.twins.Cloud().WriteUser(userId, value, [](WriteOutcome) {});
        loaded = f.Load();
        EXPECT_FALSE(loaded->ok) << what;
        EXPECT_EQ(loaded->player, "") << what;
        EXPECT_EQ(f.cloud->LastLoadFault(), LoadFault::Damaged) << what;
    }

    f.twins.SetCloud(std::make_unique<LocalCloud>(f.twins.DataFolder()));
    loaded = f.Load();
    EXPECT_FALSE(loaded->ok);
    EXPECT_EQ(f.cloud->LastLoadFault(), LoadFault::Unreachable);
}

// In the editor, signing in and saving both report success but leave no trace: no provider, no
// saved time and no record. Load then hands out the local player in place of a cloud copy.
TEST(CloudService, TheEditorSignsInWithoutContactAndLoadsTheLocalRecord)
{
    CloudFixture f(Engine::Platform::Editor);
    EXPECT_EQ(f.SignIn(AuthType::GameCenter), std::vector<bool>{true});
    EXPECT_EQ(f.cloud->Type(), AuthType::None) << "nothing is stored";
    EXPECT_EQ(f.twins.Games().Authentications(), 0);

    EXPECT_EQ(f.Save("{}", true), true);
    EXPECT_EQ(f.cloud->LatestSavedTime(), "");
    EXPECT_EQ(f.StoredRecord(CloudBackend::UserIdFor("alice")), "");

    const auto loaded = f.Load();
    EXPECT_TRUE(loaded->ok);
    // ToJson returns the compressed form while Load gives plain JSON, so one side is decompressed
    // before they are compared.
    EXPECT_EQ(loaded->player, *TxtCompression::Decompress(Player::ToJson()));
}

} // namespace
} // namespace ZorvKel3
