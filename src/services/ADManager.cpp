/*
 * Loads, shows and replaces the app's advertisements: interstitial, rewarded, app-open, banner,
 * middle and native. Initialize stores the units and starts the network, whose callback sends the
 * first requests and then sets m_isInitialized. Event handlers first check that their ad is still
 * the current one, by a serial or by the view's address. When an interstitial or rewarded show
 * ends, a routine requests the next ad and then lowers m_isFullScreenAdvertising, which keeps a
 * resume from starting another ad on top. Banner and middle hold a wanted visibility that is
 * applied once the ad has loaded.
 */
#include "services/ADManager.h"

#include "engine/assets/Binder.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Time.h"
#include "framework/core/Log.h"
#include "services/ServiceScreens.h"

#include <fmt/format.h>

#include <chrono>

namespace ZorvFrame::Ads {

using ZorvKel3::AdEvents;
using ZorvKel3::AdFormat;
using ZorvKel3::AdNetwork;
using ZorvKel3::BannerPlace;

namespace {

constexpr double APP_OPEN_EXPIRY_HOURS = 4.0;
constexpr double RESUME_APP_OPEN_MINUTES = 2.0;
constexpr double RESUME_INTERSTITIAL_MINUTES = 240.0;
constexpr auto REWARD_REQUEST_INTERVAL = std::chrono::seconds(10);

bool IsIos()
{
    return Engine::Settings::Current().platform == Engine::Platform::Ios;
}

bool IsEditor()
{
    return Engine::Settings::Current().platform == Engine::Platform::Editor;
}

Engine::WallTime Now()
{
    return Engine::Clock::Current().Now();
}

// The ratio of 60 makes the unit sixty seconds and double keeps the fraction, so 90 seconds gives
// 1.5 and not 1.
double Minutes(Engine::WallTime::duration duration)
{
    return std::chrono::duration<double, std::ratio<60>>(duration).count();
}

} // namespace

ADManager::ADManager() : m_latestRequestTime(Now()), m_pausedTime(Now()) {}

void ADManager::Bind(Engine::Binder& binder)
{
    binder.Field("enableResumeAds", m_enableResumeAds);
    binder.Field("isTestMode", m_isTestMode);
    binder.Field("enableTestDevices", m_enableTestDevices);
    binder.Field("iosTestDeviceIds", m_iosTestDeviceIds);
    binder.Field("androidTestDeviceIds", m_androidTestDeviceIds);
}

// Every request in this class takes its unit from here, so test mode swaps the units of all
// formats at once.
std::string ADManager::UnitFor(AdFormat format, const Unit& unit) const
{
    return m_isTestMode ? AdNetwork::TestUnit(format, IsIos()) : unit.Id();
}

// The first argument is ignored: test mode is the field filled by Bind. Consent and request
// configuration are set before Start because its callback already sends requests. Until that
// callback has run, m_isInitialized stays false and OnAppPause does nothing.
void ADManager::Initialize(bool /*isTestMode*/, Unit unitInterstitial, Unit unitRewarded, Unit unitNative,
                           Unit unitBanner, Unit unitMiddle, Unit unitOpen)
{
    Log::Trace(fmt::format("Initialize ADManager - Test Mode: {}", m_isTestMode ? "True" : "False"));
    m_interstirialUnit = std::move(unitInterstitial);
    m_rewardedUnit = std::move(unitRewarded);
    m_nativeUnit = std::move(unitNative);
    m_bannerUnit = std::move(unitBanner);
    m_middleUnit = std::move(unitMiddle);
    m_openUnit = std::move(unitOpen);
    m_isInitialized = false;

    AdNetwork& network = AdNetwork::Current();
    network.SetConsent("gdpr.consent", true);
    network.SetRequestConfiguration(false, false,
                                    m_enableTestDevices ? (IsIos() ? m_iosTestDeviceIds : m_androidTestDeviceIds)
                                                        : std::vector<std::string>());
    network.Start([self = Self()](std::vector<ZorvKel3::AdapterStatus> adapters) {
        if (self)
            self->OnInitCompleted(adapters);
    });
}

// Adapter states are only logged; the requests go out even if some adapter is not ready. The
// middle ad is not requested here, as it is created by the first ShowMiddle that needs it.
void ADManager::OnInitCompleted(const std::vector<ZorvKel3::AdapterStatus>& adapters)
{
    for (const ZorvKel3::AdapterStatus& adapter : adapters) {
        Log::Info(adapter.state == ZorvKel3::AdapterStatus::State::Ready
                      ? "Adapter: " + adapter.name + " is initialized."
                      : "Adapter: " + adapter.name + " not ready.");
    }
    Log::Trace("AD - Init interstitial ad.");
    RequestInterstitial();
    Log::Trace("AD - Init reward unit.");
    RequestRewardVideo();
    Log::Trace("Init native unit");
    RequestNative();
    InitBannerUnit();
    if (m_enableResumeAds) {
        Log::Trace("AD - Init App Open unit.");
        m_isShowingAppOpenAd = false;
        RequestAppOpen();
    }
    m_isInitialized = true;
    Log::Trace("Initialized AD Manager.");
}

void ADManager::OnDestroySingleton()
{
    // Resetting a view also silences its late events, since their check compares the stored
    // pointer with the address they were made for.
    for (auto* view : {&m_bannerView, &m_middleView}) {
        if (*view)
            (*view)->Destroy();
        view->reset();
    }
    for (auto* ad : {&m_interstitial, &m_openView}) {
        if (*ad)
            (*ad)->Destroy();
        ad->reset();
    }
    SystemBehaviour::OnDestroySingleton();
}

// ShowBanner, ShowMiddle, RequestNative, GetNative and OnAppPause read this flag. The interstitial
// and rewarded calls do not look at it.
void ADManager::SetNoAdsMode(bool isNoAds)
{
    m_isNoAds = isNoAds;
    if (isNoAds)
        HideBanner();
}

// Interstitial.

void ADManager::RequestInterstitial()
{
    m_interstitial = AdNetwork::Current().CreateInterstitial(UnitFor(AdFormat::Interstitial, m_interstirialUnit));
    // The serial ties each handler to its own request. If one request takes 3 and the next takes
    // 4, a late event of the first compares 4 with 3 and is ignored, so it cannot destroy or close
    // the newer ad.
    const unsigned serial = ++m_interstitialSerial;
    const auto mine = [self = Self(), serial] { return self && self->m_interstitialSerial == serial; };
    AdEvents events;
    events.failedToLoad = [self = Self(), mine](std::string) {
        if (!mine())
            return;
        Log::Trace("AD - Interstitial - Failed To Load");
        if (self->m_interstitial)
            self->m_interstitial->Destroy();
        self->m_interstitial.reset();
    };
    events.opening = [mine] {
        if (mine())
            Log::Trace("AD - Interstitial - Opened");
    };
    events.closed = [self = Self(), mine] {
        if (!mine())
            return;
        Log::Trace("AD - Interstitial - Closed");
        self->StartRoutine(self->CallInterstitialClosed());
    };
    // A show that failed ends like a close, or the game would wait for a close that never comes.
    events.failedToShow = [self = Self(), mine](std::string message) {
        if (!mine())
            return;
        Log::Trace("AD - Interstitial - Failed To Show - " + message);
        self->StartRoutine(self->CallInterstitialClosed());
    };
    // Handlers are attached before Load, so that even an immediate result finds them.
    m_interstitial->SetEvents(std::move(events));
    m_interstitial->Load();
}

// True means that a show was started, not that it was seen to its end. After false, nothing
// appears later for this call; an ad requested here serves a later one.
bool ADManager::ShowInterstitial()
{
    Log::Info("AD - Show interstitial ad.");
    // The one on screen reports itself not loaded; a request now would replace it, and its close would be lost.
    if (m_isFullScreenAdvertising)
        return false;
    if (!m_interstitial || !m_interstitial->IsLoaded()) {
        RequestInterstitial();
        return false;
    }
    m_isFullScreenAdvertising = true;
    m_interstitial->Show();
    return true;
}

Engine::Routine ADManager::CallInterstitialClosed()
{
    if (m_interstitial)
        m_interstitial->Destroy();
    m_interstitial.reset();
    // Raising the serial cuts off further events of the destroyed ad during the pause below,
    // before the next request raises it again.
    ++m_interstitialSerial;
    co_await Engine::Seconds(0.1f);
    RequestInterstitial();
    // Lowered last, so that a resume arriving during the pause above is still ignored by
    // OnAppPause.
    m_isFullScreenAdvertising = false;
}

// Rewarded.

void ADManager::RequestRewardVideo()
{
    Log::Trace("Request reward based video.");
    m_rewardedAd = AdNetwork::Current().CreateRewarded(UnitFor(AdFormat::Rewarded, m_rewardedUnit));
    const unsigned serial = ++m_rewardedSerial;
    const auto mine = [self = Self(), serial] { return self && self->m_rewardedSerial == serial; };
    AdEvents events;
    events.loaded = [mine](std::string text) {
        if (mine())
            Log::Trace("AD - Reward - Loaded - " + text);
    };
    events.failedToLoad = [self = Self(), mine](std::string message) {
        if (!mine())
            return;
        Log::Trace("AD - Reward - Failed To Load - " + message);
        self->m_rewardedAd.reset();
    };
    events.opening = [mine] {
        if (mine())
            Log::Trace("AD - Reward - Opened");
    };
    // The reward is only noted here; the caller hears of it in CallRewardAdClosed, once the ad has
    // gone.
    events.rewardEarned = [self = Self(), mine] {
        if (!mine())
            return;
        Log::Trace("AD - Reward - Rewarded");
        self->m_isRewarded = true;
    };
    events.closed = [self = Self(), mine] {
        if (!mine())
            return;
        Log::Trace("AD - Reward - Closed");
        self->StartRoutine(self->CallRewardAdClosed(true));
    };
    // A failed show takes the same way out as a close. With no reward noted, the waiting caller
    // receives false.
    events.failedToShow = [self = Self(), mine](std::string) {
        if (mine())
            self->StartRoutine(self->CallRewardAdClosed(true));
    };
    m_rewardedAd->SetEvents(std::move(events));
    m_isRewarded = false;
    m_rewardedAd->Load();
    // Counted from the request, not from its failure; IsReadyToRewardAdvertising measures its
    // retry interval from this time.
    m_latestRequestTime = Now();
}

bool ADManager::HasLoadedReward() const
{
    return m_rewardedAd && m_rewardedAd->IsLoaded();
}

// Ends every accepted rewarded show, whether it played, failed to show or was never ready. With
// wait set, a reward event that arrives up to half a second after the close still counts: the
// serial has not changed and m_isRewarded is read only after the pause.
Engine::Routine ADManager::CallRewardAdClosed(bool wait)
{
    if (wait) {
        ZorvKel3::ServiceScreens::Current().ShowProgress(true);
        co_await Engine::Seconds(0.5f);
        ZorvKel3::ServiceScreens::Current().ShowProgress(false);
    } else {
        co_await Engine::EndOfFrame();
    }
    // The callback must run before RequestRewardVideo, which clears m_isRewarded. It is taken out
    // of the member first, because a stored callback marks a show in progress and would have a new
    // request from inside the callback refused.
    if (ResultCallback callback = std::exchange(m_rewardVideoResultCallback, {}))
        callback(m_isRewarded);
    RequestRewardVideo();
    m_isFullScreenAdvertising = false;
}

void ADManager::ShowRewardAds(ResultCallback resultCallback, float waitingTime)
{
    Log::Trace("AD - Show rewarded video ad");
    // One show at a time: a second caller hears false instead of taking the first one's answer away.
    if (m_rewardVideoResultCallback) {
        Log::Trace("AD - A rewarded video ad is already showing.");
        StartRoutine(Refusing(std::move(resultCallback)));
        return;
    }
    m_isRewarded = false;
    // An empty callback is replaced by one that does nothing, since the member must be non-empty
    // for the busy check above to work.
    m_rewardVideoResultCallback = resultCallback ? std::move(resultCallback) : [](bool) {};
    StartRoutine(ShowingRewardAds(waitingTime));
}

// Waits for the end of the frame so that the refused caller is not answered inside its own
// ShowRewardAds call. The callback is taken by value, so the coroutine keeps its own across the
// wait.
Engine::Routine ADManager::Refusing(ResultCallback resultCallback)
{
    co_await Engine::EndOfFrame();
    if (resultCallback)
        resultCallback(false);
}

Engine::Routine ADManager::ShowingRewardAds(float waitingTime)
{
    // With a waitingTime of 5, the progress display stays up until an ad is loaded or more than 5
    // seconds have passed. With 0, or with an ad already loaded, the wait is skipped.
    if (waitingTime > 0 && !HasLoadedReward()) {
        if (!m_rewardedAd)
            RequestRewardVideo();
        ZorvKel3::ServiceScreens::Current().ShowProgress(true);
        const double start = Engine::Time::Now();
        while (Engine::Time::Now() - start <= waitingTime && !HasLoadedReward())
            co_await Engine::NextFrame();
        ZorvKel3::ServiceScreens::Current().ShowProgress(false);
    }
    if (HasLoadedReward()) {
        // Raised before Show, so that a resume while the ad is up leaves OnAppPause early. The
        // caller's callback stays stored until the closed or failedToShow event starts
        // CallRewardAdClosed.
        m_isFullScreenAdvertising = true;
        m_rewardedAd->Show();
        co_return;
    }
    co_await Engine::Seconds(0.2f);
    ZorvKel3::ServiceScreens::Current().OpenNotice("ad_not_ready");
    // No ad was shown, so no event will come; the closing routine is started by hand to answer the
    // caller with false and request another ad.
    StartRoutine(CallRewardAdClosed(false));
}

// More than a query: with no ad held it may also start a request. The answer is still false then,
// and a later call sees the result.
bool ADManager::IsReadyToRewardAdvertising()
{
    // A development aid: in the editor, holding Left Control plays the game as if no advertisement were ready.
    if (IsEditor() && Engine::Input::IsKeyHeld(Engine::Key::LeftControl))
        return false;
    if (m_rewardedAd)
        return m_rewardedAd->IsLoaded();
    // The interval holds back callers that ask often. If a load fails 3 seconds after its request,
    // calls in the next 7 seconds request nothing, and the first one after that does, provided the
    // network is reachable.
    if (AdNetwork::Current().IsNetworkReachable() && Now() - m_latestRequestTime >= REWARD_REQUEST_INTERVAL)
        RequestRewardVideo();
    return false;
}

// App-open.

bool ADManager::IsOpenAdAvailable() const
{
    if (!m_openView)
        return false;
    // Age is measured from the moment the ad arrived: at 3.9 hours it is still usable, at exactly
    // 4 it is not.
    const double hours = std::chrono::duration<double, std::ratio<3600>>(Now() - m_openLoadTime).count();
    return hours < APP_OPEN_EXPIRY_HOURS;
}

void ADManager::RequestAppOpen()
{
    // A usable ad is never replaced. An expired one stays in m_openView until a new one arrives,
    // and IsOpenAdAvailable keeps it from being shown.
    if (IsOpenAdAvailable())
        return;
    AdNetwork::Current().LoadAppOpen(
        UnitFor(AdFormat::AppOpen, m_openUnit),
        [self = Self()](std::unique_ptr<ZorvKel3::FullScreenAd> ad, std::string /*error*/) {
            if (!self || !ad)
                return;
            self->m_openView = std::move(ad);
            self->m_openLoadTime = Now();
        });
}

void ADManager::ShowAppOpenAd()
{
    if (!IsOpenAdAvailable() || m_isShowingAppOpenAd)
        return;
    // App-open events are matched by the ad's address instead of a serial. The raw pointer is only
    // compared, never followed.
    ZorvKel3::FullScreenAd* shown = m_openView.get();
    const auto mine = [self = Self(), shown] { return self && self->m_openView.get() == shown; };
    AdEvents events;
    events.closed = [self = Self(), mine] {
        if (!mine())
            return;
        Log::Trace("AD - AppOpen - Closed App Open Ad");
        self->m_openView.reset();
        self->m_isShowingAppOpenAd = false;
        // Comes after the reset, because RequestAppOpen returns at once while a usable ad is held.
        self->RequestAppOpen();
        // Brings the banner back only if it was visible when this ad was shown.
        if (self->m_isReservedBanner) {
            self->m_isReservedBanner = false;
            self->ShowBanner();
        }
    };
    events.failedToShow = [self = Self(), mine](std::string message) {
        if (!mine())
            return;
        Log::Trace(fmt::format("AD - AppOpen - Failed to present the ad (reason: {0})", message));
        self->m_openView.reset();
        self->RequestAppOpen();
    };
    events.opening = [self = Self(), mine] {
        if (!mine())
            return;
        Log::Trace("AD - AppOpen - Displayed App Open ad");
        self->m_isShowingAppOpenAd = true;
    };
    events.impression = [mine] {
        if (mine())
            Log::Trace("AD - AppOpen - Recorded Ad impression");
    };
    events.paid = [mine](std::string currency, std::int64_t value) {
        if (mine())
            Log::Trace(fmt::format("AD - AppOpen - Received paid event. (currency: {0}, value: {1}", currency, value));
    };
    m_openView->SetEvents(std::move(events));
    m_openView->Show();
    // The visibility must be saved before HideBanner, which clears it.
    m_isReservedBanner = m_isVisibleBanner;
    HideBanner();
}

// Runs on both pause and resume; the pause only stores the time. Away for 1 minute, nothing is
// shown; away for 5, an app-open ad is shown if one is usable, otherwise nothing.
void ADManager::OnAppPause(bool paused)
{
    if (!m_isInitialized || m_isNoAds)
        return;
    if (paused) {
        m_pausedTime = Now();
        return;
    }
    if (!m_enableResumeAds || m_isFullScreenAdvertising)
        return;
    const double away = Minutes(Now() - m_pausedTime);
    if (IsOpenAdAvailable()) {
        if (away >= RESUME_APP_OPEN_MINUTES)
            ShowAppOpenAd();
    } else if (away >= RESUME_INTERSTITIAL_MINUTES) {
        ShowInterstitial();
    }
}

// Banner and middle.

void ADManager::InitBannerUnit()
{
    // One view is made and then reused; hiding keeps it, so showing it again needs no new load.
    if (m_bannerView)
        return;
    Log::Trace("AD - Init Banner unit.");
    // Made off screen; it moves to the bottom edge once loaded.
    m_bannerView = AdNetwork::Current().CreateBanner(UnitFor(AdFormat::Banner, m_bannerUnit), AdFormat::Banner,
                                                     BannerPlace::Custom);
    ZorvKel3::BannerAd* view = m_bannerView.get();
    const auto mine = [self = Self(), view] { return self && self->m_bannerView.get() == view; };
    AdEvents events;
    events.loaded = [self = Self(), mine](std::string) {
        if (!mine())
            return;
        self->m_isBannerLoaded = true;
        self->m_bannerView->SetPlace(BannerPlace::Bottom);
        // The flag may have changed while the ad was loading, so the latest ShowBanner or
        // HideBanner decides what happens now.
        self->m_isVisibleBanner ? self->m_bannerView->Show() : self->m_bannerView->Hide();
    };
    events.failedToLoad = [self = Self(), mine](std::string message) {
        if (!mine())
            return;
        Log::Error("AD - Banner[ " + message + " ]");
        self->m_isBannerLoaded = false;
        self->m_isVisibleBanner = false;
    };
    m_bannerView->SetEvents(std::move(events));
    m_bannerView->Load();
}

bool ADManager::ShowBanner()
{
    if (m_isNoAds) {
        Log::Trace("NO ADS!!");
        return false;
    }
    if (m_isVisibleBanner) {
        Log::Trace("The banner is already displayed.");
        return true;
    }
    Log::Trace("AD - Show banner");
    // Set even if nothing is loaded yet: the loaded handler reads it and shows the banner then.
    // True from this method therefore means wanted, not necessarily on screen.
    m_isVisibleBanner = true;
    if (m_isBannerLoaded && m_bannerView) {
        m_bannerView->SetPlace(BannerPlace::Bottom);
        m_bannerView->Show();
    } else {
        InitBannerUnit();
    }
    return true;
}

void ADManager::HideBanner()
{
    Log::Trace("AD - Hide banner");
    if (!m_isVisibleBanner)
        return;
    if (m_bannerView)
        m_bannerView->Hide();
    // Cleared while a load is still running too, which makes the loaded handler hide the banner on
    // arrival.
    m_isVisibleBanner = false;
}

void ADManager::InitMiddleUnit()
{
    // The middle view is likewise made once and kept, with its own loaded and visible flags, so it
    // does not affect the banner.
    if (m_middleView)
        return;
    Log::Trace("AD - Init Middle unit.");
    m_middleView = AdNetwork::Current().CreateBanner(UnitFor(AdFormat::Middle, m_middleUnit), AdFormat::Middle,
                                                     BannerPlace::Center);
    ZorvKel3::BannerAd* view = m_middleView.get();
    const auto mine = [self = Self(), view] { return self && self->m_middleView.get() == view; };
    AdEvents events;
    events.loaded = [self = Self(), mine](std::string) {
        if (!mine())
            return;
        self->m_isMiddleLoaded = true;
        self->m_isVisibleMiddle ? self->m_middleView->Show() : self->m_middleView->Hide();
    };
    events.failedToLoad = [self = Self(), mine](std::string message) {
        if (!mine())
            return;
        Log::Error("AD - Middle[ " + message + " ]");
        self->m_isMiddleLoaded = self->m_isVisibleMiddle = false;
    };
    m_middleView->SetEvents(std::move(events));
    m_middleView->Load();
}

bool ADManager::ShowMiddle()
{
    if (m_isNoAds) {
        Log::Trace("NO ADS!!");
        return false;
    }
    if (m_isVisibleMiddle) {
        Log::Trace("The middle is already displayed.");
        return true;
    }
    Log::Trace("AD - Show middle");
    m_isVisibleMiddle = true;
    if (m_isMiddleLoaded && m_middleView) {
        m_middleView->Show();
        return true;
    }
    // The view exists but is not loaded, so no second one is made and the answer is false. If its
    // load is still running, the flag set above makes it appear on arrival.
    if (m_middleView)
        return false;
    InitMiddleUnit();
    return true;
}

void ADManager::HideMiddle()
{
    Log::Trace("AD - Hide middle");
    if (!m_isVisibleMiddle)
        return;
    if (m_middleView)
        m_middleView->Hide();
    m_isVisibleMiddle = false;
}

// Native.

void ADManager::RequestNative()
{
    if (m_isNoAds)
        return;
    Log::Trace("ADManager - Request native video.");
    AdNetwork::Current().LoadNative(UnitFor(AdFormat::Native, m_nativeUnit),
                                    [self = Self()](std::unique_ptr<ZorvKel3::NativeAd> ad, std::string error) {
                                        // With the manager gone nobody would hold the ad, so it is
                                        // destroyed here.
                                        if (!self) {
                                            if (ad)
                                                ad->Destroy();
                                            return;
                                        }
                                        if (ad) {
                                            Log::Trace("ADManager - Unified Native ad loaded.");
                                            // One native ad is held at a time; a new arrival
                                            // destroys the one that nobody has taken.
                                            if (self->m_nativeView)
                                                self->m_nativeView->Destroy();
                                            self->m_nativeView = std::move(ad);
                                            return;
                                        }
                                        Log::Error("AD - Native[ " + error + " ]");
                                        // A failed load also drops the ad held from before, so
                                        // GetNative returns null until a later request succeeds.
                                        if (self->m_nativeView)
                                            self->m_nativeView->Destroy();
                                        self->m_nativeView.reset();
                                    });
}

std::unique_ptr<ZorvKel3::NativeAd> ADManager::GetNative()
{
    if (m_isNoAds)
        return nullptr;
    // Ownership passes to the caller and the member becomes null. A second call returns null until
    // another RequestNative has delivered, and this method does not start one.
    return std::move(m_nativeView);
}

} // namespace ZorvFrame::Ads
