/*
 * Gives tests recorders and local backends in place of the real services, and one fixture that
 * installs them all. Code under test reaches them through the current instance of each interface,
 * while the test reads the same objects through the fixture's accessors. The recorders keep their
 * results in public fields, some of which a test sets beforehand to choose the answer. The fixture
 * depends on its member order: the data folder and the twins come before whatever uses them, and
 * so outlive it.
 */
#pragma once

// Test equipment for the platform services: the platform's twins, a fresh data folder, the settings of one
// platform, local backends on that folder, a desktop and screens that remember what they were asked, and a world
// whose frames drain the main-thread queue as the game's loop does.

#include "engine/platform/Desktop.h"
#include "engine/platform/Folders.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "services/ServiceScreens.h"
#include "services/backends/AdCardView.h"
#include "services/backends/AnalyticsBackend.h"
#include "services/backends/CloudBackend.h"
#include "services/backends/GamesBackend.h"
#include "services/backends/LocalAdNetwork.h"
#include "services/backends/LocalCloud.h"
#include "services/backends/PushBackend.h"
#include "services/backends/SocialLogin.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZorvKel3::Testing {

// Requests are recorded even when the answer is a failure, so a test can check both what was asked
// and how the caller handled a refusal.
class RecordingDesktop : public Engine::Desktop {
public:
    bool OpenUrl(std::string_view url) override
    {
        // A link that IsWebLink refuses is still listed; only the return value tells the two
        // apart.
        opened.emplace_back(url);
        return IsWebLink(url);
    }
    bool SetClipboardText(std::string_view text) override
    {
        // The text is stored even while clipboardWorks is false, so a test of the failure must
        // look at the caller's reaction and not at this field.
        clipboard = text;
        return clipboardWorks;
    }
    bool Vibrate(float strength, int /*milliseconds*/) override
    {
        vibrations.push_back(strength);
        return hasHaptics;
    }

    std::vector<std::string> opened;
    std::string clipboard;
    bool clipboardWorks = true;
    std::vector<float> vibrations;
    bool hasHaptics = true;
};

// Keeps each call in order, so that a test can find a repeated or missing notice as well as the
// latest state.
class RecordingScreens : public ServiceScreens {
public:
    void ShowProgress(bool show) override { progress.push_back(show); }
    void OpenNotice(std::string_view textId) override { notices.emplace_back(textId); }
    void OpenToast(std::string_view textId) override { toasts.emplace_back(textId); }
    // Wraps the id, so "ok" gives "<ok>": a test can tell a text that was looked up from a raw id
    // that was passed through.
    std::string Text(std::string_view textId) override { return "<" + std::string(textId) + ">"; }
    // The comma operator counts the call and then returns true, whatever the new count is.
    bool OpenLeaderboards() override { return ++leaderboards, true; }
    bool OpenAchievements() override { return ++achievements, true; }

    // The last request decides; before any request the progress counts as hidden.
    bool ProgressShown() const { return !progress.empty() && progress.back(); }

    std::vector<bool> progress;
    std::vector<std::string> notices;
    std::vector<std::string> toasts;
    int leaderboards = 0;
    int achievements = 0;
};

// Stands in for the card on screen and lets the test act as the player. Open() keeps the callback,
// PressClose() runs it, and `open` turns false only when the code under test calls Close().
class RecordingCardView : public AdCardView {
public:
    bool CanShow() const override { return canShow; }
    void Open(const AdCard& card, std::function<void()> closePressed) override
    {
        opened.push_back(card);
        m_close = std::move(closePressed);
        open = true;
    }
    void SetRemaining(float seconds) override { remaining = seconds; }
    void Close() override { open = false; }
    void ShowBanner(const AdCard& card, BannerPlace place) override
    {
        banners.push_back(card.format);
        bannerPlace = place;
        bannerShown = true;
    }
    void HideBanner(AdFormat /*format*/) override { bannerShown = false; }

    // The player presses the card's close button.
    void PressClose()
    {
        // The callback is moved out before it runs, so a second press does nothing. It may also
        // open another card: the new callback lands in the empty m_close and is not lost when this
        // one returns.
        if (m_close)
            std::exchange(m_close, {})();
    }

    bool canShow = true;
    bool open = false;
    // Stays at -1 until SetRemaining() is first called, which tells "never set" from a countdown
    // that reached 0.
    float remaining = -1;
    std::vector<AdCard> opened;
    std::vector<AdFormat> banners;
    BannerPlace bannerPlace = BannerPlace::Custom;
    bool bannerShown = false;

private:
    std::function<void()> m_close;
};

// Only one should be alive at a time in a test, or nested strictly, since each one replaces the
// current instances and restores those it found.
class ServiceTwins {
public:
    explicit ServiceTwins(Engine::Platform platform = Engine::Platform::Android, std::string account = "alice");
    ~ServiceTwins();
    ServiceTwins(const ServiceTwins&) = delete;
    ServiceTwins& operator=(const ServiceTwins&) = delete;

    Engine::Testing::PlatformTwins& Platform() { return m_twins; }
    Engine::MemoryConsole& Console() { return m_twins.Console(); }
    Engine::VirtualClock& Clock() { return m_twins.Clock(); }
    Engine::Testing::TestWorld& World() { return m_world; }
    const std::filesystem::path& DataFolder() const { return m_data.Path(); }
    RecordingDesktop& Desktop() { return *m_desktop; }
    RecordingScreens& Screens() { return *m_screens; }
    RecordingCardView& Cards() { return *m_cards; }
    // Valid only while the current cloud is a LocalCloud; after SetCloud() with another kind there
    // is nothing to refer to.
    LocalCloud& Cloud() { return *m_cloud; }
    LocalGames& Games() { return *m_games; }
    LocalSocialLogin& Social() { return *m_social; }
    LocalPush& Push() { return *m_push; }
    LocalAnalytics& Analytics() { return *m_analytics; }

    // Replaces the cloud backend with another (such as a WebDAV one).
    void SetCloud(std::unique_ptr<CloudBackend> cloud);
    void SetPush(std::unique_ptr<LocalPush> push);

    // A root object carrying a new component of the type.
    template <class T>
    T& Make(const std::string& name = "service")
    {
        return Engine::Object::Create(name).AddComponent<T>();
    }

    // Plays frames until the condition holds or so many real seconds pass, for answers from a real server.
    bool FramesUntil(const std::function<bool()>& condition,
                     std::chrono::milliseconds limit = std::chrono::seconds(20));

    // The log messages, without their headers.
    std::vector<std::string> Messages() const;
    size_t Count(const std::string& message) const;
    bool Logged(const std::string& part) const;

private:
    // Comes first and is destroyed last; m_console points into it.
    Engine::Testing::PlatformTwins m_twins;
    Engine::MemoryConsole* m_console = &m_twins.Console();
    // Must stay above m_previousSettings and m_previousFolders, whose initialisers already use its
    // path. It also outlives the backends that are given files in it.
    Engine::Testing::TemporaryFolder m_data;
    Engine::Settings m_previousSettings;
    Engine::Folders m_previousFolders;
    // These scopes start before the constructor's body and end after the destructor's body, in
    // reverse order.
    Engine::ScopedCurrent<Engine::Desktop, RecordingDesktop> m_desktop;
    Engine::ScopedCurrent<ServiceScreens, RecordingScreens> m_screens;
    Engine::ScopedCurrent<AdCardView, RecordingCardView> m_cards;
    Engine::ScopedCurrent<AdNetwork, LocalAdNetwork> m_ads;
    Engine::Testing::TestWorld m_world;
    int m_drainWork = 0;
    std::unique_ptr<CloudBackend> m_previousCloud;
    LocalCloud* m_cloud = nullptr;
    // Held by pointer, as the social and analytics scopes are, so that it can start in the
    // constructor's body and be ended at a chosen point of the destructor.
    std::unique_ptr<Engine::ScopedCurrent<GamesBackend, LocalGames>> m_gamesScope;
    LocalGames* m_games = nullptr;
    std::unique_ptr<Engine::ScopedCurrent<SocialLogin, LocalSocialLogin>> m_socialScope;
    LocalSocialLogin* m_social = nullptr;
    std::unique_ptr<PushBackend> m_previousPush;
    LocalPush* m_push = nullptr;
    std::unique_ptr<Engine::ScopedCurrent<AnalyticsBackend, LocalAnalytics>> m_analyticsScope;
    LocalAnalytics* m_analytics = nullptr;
};

} // namespace ZorvKel3::Testing
