/*
 * Exercises SystemConfigure, which sets up logging, links, haptics, sharing and tracking consent
 * and starts analytics, the cloud and push. Most tests go through ConfigureFixture, which fixes
 * the platform and the debug setting before the component is made and then turns logging fully on.
 * What the component does to the outside is read from the twins: opened links, vibrations,
 * clipboard, toasts and log lines. Starting the cloud, fetching the configuration, sharing and the
 * tracking request finish on later frames, so those tests step the world before they look.
 */
#include "engine/platform/Files.h"
#include "engine/platform/Locale.h"
#include "framework/core/Options.h"
#include "services/CloudService.h"
#include "services/SystemConfigure.h"
#include "support/services/ServiceTwins.h"

#include <gtest/gtest.h>

namespace ZorvKel3 {
namespace {

using ZorvFrame::SystemConfigure;

struct ConfigureFixture {
    explicit ConfigureFixture(Engine::Platform platform = Engine::Platform::Android, bool debug = true)
        : twins(platform)
    {
        // The debug setting has to be in place before the component is made, because making it
        // already decides the log level and the console.
        Engine::Settings settings = Engine::Settings::Current();
        settings.debug = debug;
        Engine::Settings::SetCurrent(settings);
        configure = &twins.Make<SystemConfigure>();
        // Must come after Make, which without debug mode would switch the console off and lower
        // the level to Error. Tests that look for log lines depend on both.
        twins.Console().SetEnabled(true);
        ZorvFrame::Log::SetLevel(ZorvFrame::Log::Level::Trace);
    }
    Testing::ServiceTwins twins;
    // Points to a component made inside the twins, so it may be used only while they live.
    SystemConfigure* configure = nullptr;
};

// Country codes are compared without regard to case, as "gb" and "DE" or "KR" and "kr" show. GB
// counts as EU, CH does not, and a missing country belongs to neither group.
TEST(SystemConfigure, TellsTheEuAndKoreaByTheCountryCode)
{
    const struct {
        const char* country;
        bool eu;
        bool kr;
    } cases[] = {{"gb", true, false}, {"DE", true, false},  {"hu", true, false}, {"KR", false, true},
                 {"kr", false, true}, {"US", false, false}, {"", false, false},  {"CH", false, false}};
    for (const auto& [country, eu, kr] : cases) {
        Engine::ScopedValue<Engine::Locale> locale({"en", country});
        EXPECT_EQ(SystemConfigure::IsLocaleInEU(), eu) << country;
        EXPECT_EQ(SystemConfigure::IsLocaleInKR(), kr) << country;
    }
}

TEST(SystemConfigure, DebugModeDecidesTheLogLevelAndTheConsole)
{
    for (const bool debug : {true, false}) {
        // Built without ConfigureFixture, because that one overrides the console and the log
        // level, the very things checked here.
        Testing::ServiceTwins twins;
        Engine::Settings settings = Engine::Settings::Current();
        settings.debug = debug;
        Engine::Settings::SetCurrent(settings);
        twins.Make<SystemConfigure>();
        EXPECT_EQ(ZorvFrame::Log::CurrentLevel(), debug ? ZorvFrame::Log::Level::Trace : ZorvFrame::Log::Level::Error);
        EXPECT_EQ(twins.Console().Enabled(), debug);
    }
}

TEST(SystemConfigure, OpensOnlyWebPagesThatAreSet)
{
    for (const Engine::Platform platform : {Engine::Platform::Android, Engine::Platform::Ios}) {
        ConfigureFixture f(platform);
        const bool ios = platform == Engine::Platform::Ios;
        // Nothing has been set yet, so the request has to end without opening anything.
        f.configure->OpenFanPage();
        EXPECT_TRUE(f.twins.Desktop().opened.empty()) << "links default to empty";

        // The fan page and review page get values that must be refused, the others proper web
        // links. That way each refusal can be seen as an unchanged number of opened links.
        SystemConfigure::Links links;
        links.androidMarketUrl = "https://store.example/android";
        links.iosMarketUrl = "https://store.example/ios";
        links.fanPageUrl = "file:///etc/passwd";
        links.aosReviewPage = "https://review.example/a; rm -rf ~";
        links.privacyPolocyEnUrl = "https://velloran.example/privacy";
        links.privacyPolocyKrUrl = "https://velloran.example/privacy-kr";
        f.configure->SetLinks(links);

        // The update page and the market page lead to the same store link of the running platform,
        // so the list holds that link twice.
        f.configure->OpenUpdatePage();
        f.configure->OpenMarketPage();
        const std::string market = ios ? links.iosMarketUrl : links.androidMarketUrl;
        EXPECT_EQ(f.twins.Desktop().opened, (std::vector<std::string>{market, market}));
        EXPECT_EQ(f.twins.Count("Open market page: " + market), 1u) << "only the market page logs";

        f.configure->OpenFanPage();
        EXPECT_EQ(f.twins.Desktop().opened.size(), 2u) << "a file link is refused";
        EXPECT_TRUE(f.twins.Logged("Refused to open a link that is not http or https"));

        // The review link set above is the Android one, so this check makes sense only there.
        if (!ios) {
            f.configure->OpenReviewPage();
            EXPECT_EQ(f.twins.Desktop().opened.size(), 2u) << "a link with blanks is no web link";
        }
        // The privacy page follows the player's country: with KR as the locale the Korean link is
        // opened, although the English one is set too.
        Engine::ScopedValue<Engine::Locale> korea({"ko", "KR"});
        f.configure->OpenPrivacyPolicyPage();
        EXPECT_EQ(f.twins.Desktop().opened.back(), links.privacyPolocyKrUrl);
    }
}

TEST(SystemConfigure, AnswersReviewLevelsAndTimestamps)
{
    ConfigureFixture f;
    f.configure->SetReviewLevels({10, 30});
    EXPECT_TRUE(f.configure->IsReviewLevel(30));
    EXPECT_FALSE(f.configure->IsReviewLevel(31));
    // A new list replaces the old one instead of adding to it, so 10 is no longer a review level.
    f.configure->SetReviewLevels({});
    EXPECT_FALSE(f.configure->IsReviewLevel(10));

    // An exact number can be expected only because time stands still at a fixed moment while the
    // twins are in place.
    EXPECT_EQ(SystemConfigure::UnixTimestamp(), 1736942400u);
    // The expected text holds for UTC only, so the time zone is pinned for the rest of the test.
    // 86400 + 61 seconds are one day, one minute and one second after the start of 1970.
    Engine::Testing::ScopedEnvironment utc("TZ", "UTC");
    EXPECT_EQ(SystemConfigure::FromUnixTimestamp(86400 + 61).Format(), "1970-01-02 00:01:01");
}

TEST(SystemConfigure, HapticsNeedTheOptionAndADevice)
{
    ConfigureFixture f;
    // With the option off the request ends before the device, so nothing is recorded, and nothing
    // is made up for when the option is turned on.
    ZorvFrame::Options::SetVibration(false);
    f.configure->HapticNormal();
    EXPECT_TRUE(f.twins.Desktop().vibrations.empty());
    ZorvFrame::Options::SetVibration(true);
    f.configure->HapticNormal();
    f.configure->HapticWarning();
    ASSERT_EQ(f.twins.Desktop().vibrations.size(), 2u);
    EXPECT_LT(f.twins.Desktop().vibrations[0], f.twins.Desktop().vibrations[1]) << "light, then medium";
}

TEST(SystemConfigure, SharingCopiesTheTextAndSaysSo)
{
    ConfigureFixture f;
    SystemConfigure::Links links;
    links.shareUrl = "https://velloran.example";
    f.configure->SetLinks(links);

    // No share image exists yet. The progress overlay still opens and closes again and the
    // callback runs once, so a caller waiting for it is not left hanging.
    int called = 0;
    f.configure->ShareApps([&] { ++called; });
    f.twins.World().Frames(3);
    EXPECT_EQ(called, 1) << "no image: no sharing, but the callback runs";
    EXPECT_TRUE(f.twins.Desktop().clipboard.empty());
    EXPECT_EQ(f.twins.Screens().progress, (std::vector<bool>{true, false}));

    // The resources folder may not exist yet, and the write needs it. From here on an image is
    // found and the full path runs.
    std::filesystem::create_directories(Engine::Folders::Current().Resources());
    ASSERT_TRUE(Engine::Files::Write(Engine::Folders::Current().Resources() / "share.jpg", std::string("jpeg")));
    f.configure->ShareApps([&] { ++called; });
    // The count is still 1 right after the call, as the callback comes on a later frame.
    EXPECT_EQ(called, 1);
    f.twins.World().Frames(3);
    EXPECT_EQ(called, 2);
    // The copied text starts with a line break, followed by the share text and then the link on a
    // line of its own. The image itself is put into the cache folder, as checked below.
    EXPECT_EQ(f.twins.Desktop().clipboard, "\n<share_text>\nhttps://velloran.example");
    EXPECT_EQ(f.twins.Screens().toasts, std::vector<std::string>{"share_copied"});
    EXPECT_TRUE(std::filesystem::exists(Engine::Folders::Current().Cache() / "share.jpg"));
}

TEST(SystemConfigure, StartsAnalyticsTheCloudAndPush)
{
    {
        ConfigureFixture f;
        f.configure->Initialize();
        EXPECT_TRUE(f.configure->IsStarted());
        EXPECT_TRUE(f.twins.Analytics().IsStarted());
        EXPECT_TRUE(f.twins.Push().DeliveryEnabled());
        // Analytics and push are running as soon as Initialize returns, while the cloud needs some
        // frames more. Code that uses the cloud must therefore wait for it and not just check
        // IsStarted.
        EXPECT_FALSE(f.configure->IsCloudBackendInitialized());
        f.twins.World().Frames(3);
        EXPECT_TRUE(f.configure->IsCloudBackendInitialized());
        EXPECT_TRUE(CloudBackend::Current().AnalyticsCollection());
        EXPECT_EQ(CloudBackend::Current().ConfigValue("version_ios"), "1.0.0");

        f.configure->SetUserProperties();
        EXPECT_EQ(f.twins.Analytics().UserProperties()["Zorvane.CloudAuthType"], "None");
        // The sign-in type is read from the preferences at each call, so the property changes from
        // None to Facebook without a restart.
        Engine::Preferences::Current().SetInt(ZorvFrame::CloudService::AUTH_TYPE, 3);
        f.configure->SetUserProperties();
        EXPECT_EQ(f.twins.Analytics().UserProperties()["Zorvane.CloudAuthType"], "Facebook");
    }
}

TEST(SystemConfigure, RemoteConfigurationIsActivatedAfterAFetch)
{
    ConfigureFixture f;
    // Published before the start, so that the fetch made during it finds the new value. Nothing is
    // published for version_ios, which therefore keeps its default of 1.0.0.
    f.twins.Cloud().PublishConfig("version_android", "2.0.1");
    f.configure->Initialize();
    f.twins.World().Frames(4);
    EXPECT_EQ(CloudBackend::Current().ConfigValue("version_android"), "2.0.1");
    EXPECT_EQ(CloudBackend::Current().ConfigValue("version_ios"), "1.0.0");
}

TEST(SystemConfigure, TrackingAuthorisationAnswersWithTheStatus)
{
    ConfigureFixture f(Engine::Platform::Ios);
    // The callback takes no argument and runs after a refusal too, one frame later. The status
    // itself shows up only in the log.
    f.twins.Platform().Tracking().SetStatus(Engine::TrackingAuthorization::Denied);
    int called = 0;
    f.configure->RequestTrackingAuthorisation([&] { ++called; });
    EXPECT_EQ(called, 0);
    f.twins.World().Frame();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(f.twins.Count("AuthorizationStatus: DENIED"), 1u);
    EXPECT_EQ(f.twins.Count("REQUEST iOS APP TRACKING TRANSPARENCY"), 1u);
}

} // namespace
} // namespace ZorvKel3
