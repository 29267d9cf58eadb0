/*
 * Runs the application's start-up sequence and then answers for its configuration. On awakening,
 * the debug switch is settled first because the log level and the console depend on it; Initialize
 * then starts content, analytics, the cloud check and push without waiting for the cloud. The
 * cloud's answer arrives later through OnInitCloudBackend, whose two flags are what
 * WaitForInitialize polls. The page openers pick a link by platform or country and pass it through
 * OpenPage, while sharing runs as a routine over several frames.
 */
#include "services/SystemConfigure.h"

#include "content/ContentsSetting.h"
#include "content/Player.h"
#include "engine/app/Application.h"
#include "engine/assets/Binder.h"
#include "engine/core/Strings.h"
#include "engine/platform/AppTracking.h"
#include "engine/platform/Console.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Locale.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Time.h"
#include "framework/core/Options.h"
#include "services/CloudService.h"
#include "services/ServiceScreens.h"
#include "services/backends/AnalyticsBackend.h"
#include "services/backends/CloudBackend.h"
#include "services/backends/PushBackend.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace ZorvFrame {

using ZorvKel3::DependencyStatus;

namespace {

constexpr const char* SHARE_IMAGE = "share.jpg";
constexpr auto REMOTE_CONFIG_CACHE_EXPIRY = std::chrono::hours(3);

bool IsIos()
{
    return Engine::Settings::Current().platform == Engine::Platform::Ios;
}

// "Velloran 1.0.0" gives "1.0.0".
std::string AppVersion()
{
    const std::string text = Engine::Settings::VersionText();
    const size_t blank = text.rfind(' ');
    // Text without a blank is taken whole as the version.
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

std::string_view StatusName(DependencyStatus status)
{
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableOther:
        // Leaves the switch for the shared return, so a value outside the enumeration also reads
        // as UnavailableOther.
        break;
    }
    return "UnavailableOther";
}

} // namespace

// The codes must stay in upper case, because IsLocaleInEU converts the user's country to upper
// case before comparing. GB is in the list, so a British locale counts as being in the EU.
const char* const SystemConfigure::EU_COUNTRIES[28] = {"GR", "NL", "DK", "DE", "LV", "RO", "LU", "LT", "MT", "BE",
                                                       "BG", "SE", "ES", "SK", "SI", "IE", "EE", "GB", "AT", "IT",
                                                       "CZ", "HR", "CY", "PT", "PL", "FR", "FI", "HU"};

SystemConfigure::WaitForInitialize::WaitForInitialize()
    : InitializeWait("SystemConfigure",
                     []() -> std::optional<bool> {
                         // No instance gives an empty result rather than false, which keeps "not
                         // there yet" apart from "there but still waiting".
                         if (!SystemConfigure::IsValidInstance())
                             return std::nullopt;
                         const SystemConfigure& configure = *SystemConfigure::Instance();
                         // The answered flag is set on failure too, so an unavailable cloud ends
                         // the wait just as a working one does.
                         return configure.IsCloudBackendInitialized() || configure.IsCloudBackendAnswered();
                     },
                     std::nullopt, {})
{
}

// Each string is the name the binder sees for a member, so a changed string is a changed field
// name, the spelling "privacyPolocy" included. Run-time state such as the started and cloud flags
// is left unbound.
void SystemConfigure::Bind(Engine::Binder& binder)
{
    binder.Field("debugMode", m_debugMode);
    binder.Field("hideBanner", m_hideBanner);
    binder.Field("freeMode", m_freeMode);
    binder.Field("openStages", m_openStages);
    binder.Field("autoPlay", m_autoPlay);
    binder.Field("captureMode", m_captureMode);
    binder.Field("logLevel", m_logLevel);
    binder.Field("aosReviewPage", m_aosReviewPage);
    binder.Field("iosReviewPage", m_iosReviewPage);
    binder.Field("reviewLevels", m_reviewLevels);
    binder.Field("fanPageUrl", m_fanPageUrl);
    binder.Field("iosMarketUrl", m_iosMarketUrl);
    binder.Field("androidMarketUrl", m_androidMarketUrl);
    binder.Field("iosMoreGamesUrl", m_iosMoreGamesUrl);
    binder.Field("androidMoreGamesUrl", m_androidMoreGamesUrl);
    binder.Field("termsOfServiceEnUrl", m_termsOfServiceEnUrl);
    binder.Field("termsOfServiceKrUrl", m_termsOfServiceKrUrl);
    binder.Field("privacyPolocyEnUrl", m_privacyPolocyEnUrl);
    binder.Field("privacyPolocyKrUrl", m_privacyPolocyKrUrl);
    binder.Field("analyticsAOSKey", m_analyticsAOSKey);
    binder.Field("analyticsIOSKey", m_analyticsIOSKey);
    binder.Field("shareUrl", m_shareUrl);
    binder.Field("pushAppId", m_pushAppId);
}

// Replaces all twelve links at once. A field left empty in the argument clears the earlier link,
// and the opener for that page then does nothing.
void SystemConfigure::SetLinks(const Links& links)
{
    m_aosReviewPage = links.aosReviewPage;
    m_iosReviewPage = links.iosReviewPage;
    m_fanPageUrl = links.fanPageUrl;
    m_iosMarketUrl = links.iosMarketUrl;
    m_androidMarketUrl = links.androidMarketUrl;
    m_iosMoreGamesUrl = links.iosMoreGamesUrl;
    m_androidMoreGamesUrl = links.androidMoreGamesUrl;
    m_termsOfServiceEnUrl = links.termsOfServiceEnUrl;
    m_termsOfServiceKrUrl = links.termsOfServiceKrUrl;
    m_privacyPolocyEnUrl = links.privacyPolocyEnUrl;
    m_privacyPolocyKrUrl = links.privacyPolocyKrUrl;
    m_shareUrl = links.shareUrl;
}

void SystemConfigure::OnAwakeSingleton()
{
    SystemBehaviour::OnAwakeSingleton();
    // The --debug setting is the configuration's debug switch.
    m_debugMode = m_debugMode || Engine::Settings::Current().debug;
    // SDL keeps the screen from dimming while the game's window is open.
    Engine::Application::SetTargetFrameRate(60);
    // Without debug mode the configured level is ignored and errors alone are logged. SetDebugMode
    // and SetLogLevel change just the members, so a call after this point does not alter the log
    // by itself.
    Log::SetLevel(m_debugMode ? m_logLevel : Log::Level::Error);
    Engine::Console::Current().SetEnabled(m_debugMode);
    // The player gets the value as it stands now; a later SetFreeMode does not pass it on.
    ZorvKel3::Player::SetFreeMode(m_freeMode);
}

bool SystemConfigure::IsAutoPlay() const
{
    return m_autoPlay && Engine::Settings::Current().platform == Engine::Platform::Editor;
}

// Every platform other than iOS, the desktop editor included, gets the Android key. The reference
// points into this object and must not outlive it.
const std::string& SystemConfigure::AnalyticsAPIKey() const
{
    return IsIos() ? m_analyticsIOSKey : m_analyticsAOSKey;
}

// Being started means that these steps were launched, not that the cloud has answered; code that
// needs the cloud waits with WaitForInitialize.
void SystemConfigure::Initialize()
{
    if (ZorvKel3::ContentsSetting* contents = ZorvKel3::ContentsSetting::Instance())
        contents->Initialize();
    ActivateAnalytics();
    ActivateCloudBackend();
    m_latestVibration = static_cast<float>(Engine::Time::RealNow());
    // An empty identifier leaves push out altogether, with no call to its backend.
    if (!m_pushAppId.empty()) {
        ZorvKel3::PushBackend& push = ZorvKel3::PushBackend::Current();
        push.Initialize(m_pushAppId);
        push.SetDeliveryEnabled(true);
    }
    m_isStarted = true;
}

void SystemConfigure::ActivateAnalytics()
{
    Log::Trace("Activate analytics.");
    ZorvKel3::AnalyticsBackend& analytics = ZorvKel3::AnalyticsBackend::Current();
    // The values are positional: key, crash reporting, logging, verbose. The last follows debug
    // mode, so OnAwakeSingleton must have settled it before.
    analytics.Start({AnalyticsAPIKey(), true, true, m_debugMode});
    analytics.SetVersionName(AppVersion());
    analytics.SetLocationReporting(true);
}

void SystemConfigure::ActivateCloudBackend()
{
    // The answer may come after this object is gone, so the callback holds a handle and tests it
    // instead of capturing a bare pointer.
    ZorvKel3::CloudBackend::Current().CheckDependencies(
        [self = Engine::Handle<SystemConfigure>(*this)](DependencyStatus status) {
            if (self)
                self->OnInitCloudBackend(status);
        });
}

void SystemConfigure::OnInitCloudBackend(DependencyStatus status)
{
    // Set before the status is examined, so that the early return below still releases those
    // waiting on the boot.
    m_isCloudBackendAnswered = true;
    if (status != DependencyStatus::Available) {
        Log::Error(fmt::format("Could not resolve all cloud backend dependencies: {}", StatusName(status)));
        return;
    }
    ZorvKel3::CloudBackend& backend = ZorvKel3::CloudBackend::Current();
    backend.SetAnalyticsCollection(true, std::chrono::minutes(30));
    // The defaults go in before the fetch, so a version lookup has "1.0.0" to return while no
    // remote value is active.
    backend.SetConfigDefaults({{"version_ios", "1.0.0"}, {"version_android", "1.0.0"}});
    // Initialised does not mean that remote values have arrived: the flag is set before the fetch
    // is even requested.
    m_isCloudBackendInitialized = true;
    Log::Info("Cloud backend initialization completed.");
    // A successful fetch less than three hours old is reused. Fetched values take effect on
    // activation, so a failed fetch leaves the values in use as they were.
    backend.FetchConfig(REMOTE_CONFIG_CACHE_EXPIRY, [](bool lastFetchOk) {
        if (lastFetchOk)
            ZorvKel3::CloudBackend::Current().ActivateConfig();
    });
}

void SystemConfigure::OnFixedStep()
{
    m_tick -= Engine::Time::DeltaTime();
    if (m_tick <= 0)
        ZorvKel3::Player::Update();
}

std::string SystemConfigure::UserLocaleCountryCode()
{
    return Engine::Locale::Current().country;
}

bool SystemConfigure::IsLocaleInEU()
{
    // Upper case makes "de" match "DE". An empty country matches no entry and gives false.
    const std::string country = Engine::ToUpper(UserLocaleCountryCode());
    return std::any_of(std::begin(EU_COUNTRIES), std::end(EU_COUNTRIES),
                       [&](const char* code) { return country == code; });
}

bool SystemConfigure::IsLocaleInKR()
{
    return Engine::ToUpper(UserLocaleCountryCode()) == "KR";
}

std::uint32_t SystemConfigure::UnixTimestamp()
{
    const auto since = Engine::Clock::Current().Now().time_since_epoch();
    // The cast drops the fraction, so 12.9 seconds becomes 12. The 32-bit result holds at most
    // 4294967295 seconds.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

Engine::LocalTime SystemConfigure::FromUnixTimestamp(std::uint32_t timestamp)
{
    return Engine::Clock::ToLocal(Engine::WallTime(std::chrono::seconds(timestamp)));
}

bool SystemConfigure::IsReviewLevel(int level) const
{
    // Exact match, in no required order: with the default list of 10, 30 and 60, level 30 is a
    // review level and 31 is not.
    return std::find(m_reviewLevels.begin(), m_reviewLevels.end(), level) != m_reviewLevels.end();
}

// Every page opener ends here, so the checks on a link live in one place. An empty link counts as
// "no page" and returns without a log entry, unlike a refused link or a failed opening.
void SystemConfigure::OpenPage(const std::string& url)
{
    if (url.empty())
        return;
    // Only web links leave the game; anything else in the configuration is a mistake, not a page.
    if (!Engine::Desktop::IsWebLink(url)) {
        Log::Error("Refused to open a link that is not http or https: " + url);
        return;
    }
    if (!Engine::Desktop::Current().OpenUrl(url))
        Log::Error("Could not open the page " + url);
}

void SystemConfigure::OpenFanPage()
{
    OpenPage(m_fanPageUrl);
}

void SystemConfigure::OpenPrivacyPolicyPage()
{
    // The choice goes by the locale's country, not its language: KR gets the Korean page, any
    // other or an unknown country the English one.
    OpenPage(IsLocaleInKR() ? m_privacyPolocyKrUrl : m_privacyPolocyEnUrl);
}

void SystemConfigure::OpenTermsOfServicePage()
{
    OpenPage(IsLocaleInKR() ? m_termsOfServiceKrUrl : m_termsOfServiceEnUrl);
}

void SystemConfigure::OpenReviewPage()
{
    // Platforms other than iOS, the desktop included, use the Android link; the market and
    // more-games openers follow the same rule.
    const std::string& url = IsIos() ? m_iosReviewPage : m_aosReviewPage;
    Log::Trace("Open review page: " + url);
    OpenPage(url);
}

void SystemConfigure::OpenUpdatePage()
{
    OpenPage(IsIos() ? m_iosMarketUrl : m_androidMarketUrl);
}

void SystemConfigure::OpenMarketPage()
{
    const std::string& url = IsIos() ? m_iosMarketUrl : m_androidMarketUrl;
    Log::Trace("Open market page: " + url);
    OpenPage(url);
}

void SystemConfigure::OpenMoreGames()
{
    const std::string& url = IsIos() ? m_iosMoreGamesUrl : m_androidMoreGamesUrl;
    Log::Trace("Open more games: " + url);
    OpenPage(url);
}

void SystemConfigure::HapticNormal()
{
    // The light impact.
    if (Options::Vibration())
        Engine::Desktop::Current().Vibrate(0.35f, 20);
}

// Passes higher values than HapticNormal, and like it stays silent when the player has turned
// vibration off.
void SystemConfigure::HapticWarning()
{
    // The medium impact.
    if (Options::Vibration())
        Engine::Desktop::Current().Vibrate(0.65f, 40);
}

// Only records the moment, which LatestVibration returns; nothing vibrates here.
void SystemConfigure::ActivateVibration()
{
    m_latestVibration = static_cast<float>(Engine::Time::RealNow());
}

// Call this after Initialize: the local analytics drop a property that is set before they have
// started.
void SystemConfigure::SetUserProperties()
{
    ZorvKel3::AnalyticsBackend::Current().SetUserProperty(
        "Zorvane.CloudAuthType", std::string(CloudService::TypeName(CloudService::StoredType())));
}

std::string SystemConfigure::ShareText() const
{
    // The localised text is looked up at each call. Without a share link the result ends in a
    // newline.
    return fmt::format("\n{}\n{}", ZorvKel3::ServiceScreens::Current().Text("share_text"), m_shareUrl);
}

void SystemConfigure::ShareApps(Action callback)
{
    // The callback moves into the routine, which takes it by value because it must survive the
    // frames that the routine waits.
    StartRoutine(Sharing(std::move(callback)));
}

// Has no early return: a missing image or a failed copy still hides the progress display and runs
// the callback. The callback therefore learns that sharing has ended, not whether it succeeded.
Engine::Routine SystemConfigure::Sharing(Action callback)
{
    ZorvKel3::ServiceScreens& screens = ZorvKel3::ServiceScreens::Current();
    screens.ShowProgress(true);

    const std::filesystem::path cached = Engine::Folders::Current().Cache() / SHARE_IMAGE;
    // With an error code the existence checks do not throw; a check that fails reads as "not
    // there".
    std::error_code error;
    if (!std::filesystem::exists(cached, error)) {
        // The game's packed data are plain files on a desktop, never a link to fetch.
        if (const auto packed = Engine::Folders::Current().Resource(SHARE_IMAGE)) {
            const Engine::Result<Engine::Bytes> bytes = Engine::Files::ReadBytes(*packed);
            // An empty image is not written, since its mere presence in the cache would pass the
            // test below and stop later calls from copying a proper one.
            if (bytes && !bytes->empty() && !Engine::Files::Write(cached, *bytes))
                Log::Error("Could not keep the share image in the cache.");
        }
    }
    // Gives the progress display a frame in which to appear.
    co_await Engine::EndOfFrame();

    // The image is the condition for sharing at all: without it in the cache, no text is copied
    // and no toast is shown.
    if (std::filesystem::exists(cached, error)) {
        // A desktop has no share sheet: the text goes to the clipboard, and the player is told so.
        if (Engine::Desktop::Current().SetClipboardText(ShareText()))
            ZorvKel3::ServiceScreens::Current().OpenToast("share_copied");
        else
            Log::Error("Could not copy the shared text to the clipboard.");
        co_await Engine::EndOfFrame();
    }
    ZorvKel3::ServiceScreens::Current().ShowProgress(false);
    if (callback)
        callback();
}

void SystemConfigure::RequestTrackingAuthorisation(Action callback)
{
    Log::Trace("REQUEST iOS APP TRACKING TRANSPARENCY");
    // There is one slot for the callback, so a later request replaces the earlier one. It is
    // stored before the answer is posted, which reads it from here.
    OnTrackingCallback = std::move(callback);
    Options::UpdateAppTrackingCheck();
    // A desktop has no prompt: its answer is the status as it stands, delivered like the platform's.
    const Engine::TrackingAuthorization status = Engine::AppTracking::Current().Status();
    Engine::MainThread::Post([self = Engine::Handle<SystemConfigure>(*this), status] {
        if (!self)
            return;
        static constexpr const char* NAMES[] = {"NOT_DETERMINED", "RESTRICTED", "DENIED", "AUTHORIZED"};
        // The names are indexed by the enumeration's numeric values and must keep their order: 2
        // gives "DENIED". A value outside 0 to 3 skips the log line, but the callback still runs.
        const int index = static_cast<int>(status);
        if (index >= 0 && index < 4)
            Log::Trace(fmt::format("AuthorizationStatus: {}", NAMES[index]));
        if (self->OnTrackingCallback)
            self->OnTrackingCallback();
    });
}

} // namespace ZorvFrame
