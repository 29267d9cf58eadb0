#pragma once

// The application's configuration and the first service of the boot chain. It holds the configuration (debug
// switches, log level, links, analytics keys, review levels, the share link) and at start-up it initialises the
// content settings, starts analytics, the cloud backend and remote configuration, and push delivery. Afterwards it
// offers the locale tests behind the consent screens, outside pages, sharing, haptics, time conversions and the
// player's timed update. Its wait ends once the cloud backend has answered, either way, so a cloud that cannot
// start never holds the boot.

#include "content/ZorvKel3.h"
#include "engine/platform/Clock.h"
#include "framework/core/Log.h"
#include "framework/core/Singletons.h"
#include "services/InitializeWait.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ZorvKel3 {
enum class DependencyStatus;
}

namespace ZorvFrame {

class SystemConfigure : public SystemBehaviour<SystemConfigure> {
public:
    using Action = std::function<void()>;

    class WaitForInitialize : public ZorvKel3::InitializeWait {
    public:
        WaitForInitialize();
    };

    static const char* const EU_COUNTRIES[28];

    void Initialize() override;
    void OnFixedStep() override;
    void Bind(Engine::Binder& binder) override;

    bool IsDebugMode() const { return m_debugMode; }
    bool IsHideBanner() const { return m_hideBanner; }
    bool IsFreeMode() const { return m_freeMode; }
    bool IsOpenStages() const { return m_openStages; }
    // Only in the desktop editor.
    bool IsAutoPlay() const;
    bool IsCaptureMode() const { return m_captureMode; }
    bool IsStarted() const { return m_isStarted; }
    bool IsCloudBackendInitialized() const { return m_isCloudBackendInitialized; }
    // The cloud backend's start has answered, successfully or not.
    bool IsCloudBackendAnswered() const { return m_isCloudBackendAnswered; }
    float LatestVibration() const { return m_latestVibration; }
    const std::string& AnalyticsAPIKey() const;

    static std::string UserLocaleCountryCode();
    static bool IsLocaleInEU();
    static bool IsLocaleInKR();
    static std::uint32_t UnixTimestamp();
    static Engine::LocalTime FromUnixTimestamp(std::uint32_t timestamp);

    bool IsReviewLevel(int level) const;
    void OpenFanPage();
    void OpenPrivacyPolicyPage();
    void OpenTermsOfServicePage();
    void OpenReviewPage();
    void OpenUpdatePage();
    void OpenMarketPage();
    void OpenMoreGames();
    void HapticNormal();
    void HapticWarning();
    void ActivateVibration();
    void ReleaseVibration() {}
    void ActivateiOSAdNetwork() {}
    void SetUserProperties();
    void ShareApps(Action callback);
    void RequestTrackingAuthorisation(Action callback);

    // The text that sharing hands on: a newline, the localised "share_text", a newline and the share link.
    std::string ShareText() const;

    Action OnTrackingCallback;

    // The configuration as the editor would set it; tests and the boot template use these.
    void SetDebugMode(bool on) { m_debugMode = on; }
    void SetFreeMode(bool on) { m_freeMode = on; }
    void SetLogLevel(Log::Level level) { m_logLevel = level; }
    void SetReviewLevels(std::vector<int> levels) { m_reviewLevels = std::move(levels); }
    struct Links {
        std::string aosReviewPage, iosReviewPage, fanPageUrl, iosMarketUrl, androidMarketUrl, iosMoreGamesUrl,
            androidMoreGamesUrl, termsOfServiceEnUrl, termsOfServiceKrUrl, privacyPolocyEnUrl, privacyPolocyKrUrl,
            shareUrl;
    };
    void SetLinks(const Links& links);
    const std::string& PushAppId() const { return m_pushAppId; }

protected:
    void OnAwakeSingleton() override;

private:
    void ActivateAnalytics();
    void ActivateCloudBackend();
    void OnInitCloudBackend(ZorvKel3::DependencyStatus status);
    void OpenPage(const std::string& url);
    Engine::Routine Sharing(Action callback);

    // Nothing stands in for the configuration's asset: it is made with the game's settings as they stand.
    bool m_debugMode = false;
    bool m_hideBanner = false;
    bool m_freeMode = false;
    bool m_openStages = false;
    bool m_autoPlay = false;
    bool m_captureMode = false;
    Log::Level m_logLevel = Log::Level::Trace;
    bool m_isStarted = false;
    std::string m_aosReviewPage;
    std::string m_iosReviewPage;
    std::vector<int> m_reviewLevels{10, 30, 60};
    std::string m_fanPageUrl;
    std::string m_iosMarketUrl;
    std::string m_androidMarketUrl;
    std::string m_iosMoreGamesUrl;
    std::string m_androidMoreGamesUrl;
    std::string m_termsOfServiceEnUrl;
    std::string m_termsOfServiceKrUrl;
    std::string m_privacyPolocyEnUrl;
    std::string m_privacyPolocyKrUrl;
    float m_latestVibration = 0;
    bool m_isCloudBackendInitialized = false;
    bool m_isCloudBackendAnswered = false;
    std::string m_analyticsAOSKey = "velloran-android-local";
    std::string m_analyticsIOSKey = "velloran-ios-local";
    std::string m_shareUrl;
    float m_tick = 1.0f;
    std::string m_pushAppId = "5b0f3c7e-9a41-4d2b-8e6f-1c7a2d9e4b30";
};

} // namespace ZorvFrame
