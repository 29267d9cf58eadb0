#pragma once

// The game's advertisement service: six kinds over the advertisement service of the platform (interstitial,
// rewarded and app-open full-screen advertisements; the bottom banner, the medium rectangle and native
// advertisements for the widget). It reports whether an interstitial could be shown, whether a rewarded
// advertisement was watched to its reward, and whether a full-screen advertisement is on screen; when one is due
// and what it pays is the main scene's decision. Each rewarded show reports to its own caller exactly once.

#include "content/Products.h"
#include "content/ZorvKel3.h"
#include "engine/platform/Clock.h"
#include "framework/core/Singletons.h"
#include "services/InitializeWait.h"
#include "services/backends/AdNetwork.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZorvFrame::Ads {

class ADManager : public SystemBehaviour<ADManager> {
public:
    using ResultCallback = std::function<void(bool)>;

    class WaitForInitialize : public ZorvKel3::InitializeWait {
    public:
        WaitForInitialize()
            : InitializeWait("ADManager", ZorvKel3::ReadyFlagOf<ADManager>(), 1.0f, "Wait for initializing ADManager.")
        {
        }
    };

    ADManager();

    void Initialize() override {}
    void Initialize(bool isTestMode, Unit unitInterstitial, Unit unitRewarded, Unit unitNative, Unit unitBanner,
                    Unit unitMiddle, Unit unitOpen);
    void Bind(Engine::Binder& binder) override;

    void SetNoAdsMode(bool isNoAds);
    bool ShowInterstitial();
    void ShowRewardAds(ResultCallback resultCallback, float waitingTime);
    bool IsReadyToRewardAdvertising();
    bool IsOpenAdAvailable() const;
    void ShowAppOpenAd();

    bool ShowBanner();
    void HideBanner();
    bool ShowMiddle();
    void HideMiddle();
    void RequestNative();
    // Hands the held native advertisement over once; none in no-ads mode.
    std::unique_ptr<ZorvKel3::NativeAd> GetNative();

    bool IsInitialized() const { return m_isInitialized; }
    bool IsNoAds() const { return m_isNoAds; }
    bool IsFullScreenAdvertising() const { return m_isFullScreenAdvertising; }
    bool IsReservedBanner() const { return m_isReservedBanner; }
    bool IsShowingAppOpenAd() const { return m_isShowingAppOpenAd; }
    bool IsBannerLoaded() const { return m_isBannerLoaded; }
    bool IsVisibleBanner() const { return m_isVisibleBanner; }
    bool IsMiddleLoaded() const { return m_isMiddleLoaded; }
    bool IsVisibleMiddle() const { return m_isVisibleMiddle; }

    void OnAppPause(bool paused) override;

    // The editor-made switches.
    void SetEnableResumeAds(bool on) { m_enableResumeAds = on; }
    void SetTestMode(bool on) { m_isTestMode = on; }

protected:
    void OnDestroySingleton() override;

private:
    std::string UnitFor(ZorvKel3::AdFormat format, const Unit& unit) const;
    void OnInitCompleted(const std::vector<ZorvKel3::AdapterStatus>& adapters);
    void RequestInterstitial();
    void RequestRewardVideo();
    void RequestAppOpen();
    void InitBannerUnit();
    void InitMiddleUnit();
    Engine::Routine CallInterstitialClosed();
    Engine::Routine CallRewardAdClosed(bool wait);
    Engine::Routine ShowingRewardAds(float waitingTime);
    Engine::Routine Refusing(ResultCallback resultCallback);
    bool HasLoadedReward() const;
    Engine::Handle<ADManager> Self() { return Engine::Handle<ADManager>(*this); }

    bool m_enableResumeAds = true;
    bool m_isTestMode = false;
    bool m_enableTestDevices = false;
    std::vector<std::string> m_iosTestDeviceIds;
    std::vector<std::string> m_androidTestDeviceIds;
    Unit m_bannerUnit;
    Unit m_middleUnit;
    Unit m_interstirialUnit;
    Unit m_rewardedUnit;
    Unit m_nativeUnit;
    Unit m_openUnit;
    bool m_isInitialized = false;
    bool m_isNoAds = false;
    bool m_isFullScreenAdvertising = false;
    std::unique_ptr<ZorvKel3::FullScreenAd> m_openView;
    Engine::WallTime m_openLoadTime;
    bool m_isReservedBanner = false;
    bool m_isShowingAppOpenAd = false;
    std::unique_ptr<ZorvKel3::BannerAd> m_bannerView;
    bool m_isBannerLoaded = false;
    bool m_isVisibleBanner = false;
    std::unique_ptr<ZorvKel3::BannerAd> m_middleView;
    bool m_isMiddleLoaded = false;
    bool m_isVisibleMiddle = false;
    std::unique_ptr<ZorvKel3::NativeAd> m_nativeView;
    std::unique_ptr<ZorvKel3::FullScreenAd> m_interstitial;
    std::unique_ptr<ZorvKel3::FullScreenAd> m_rewardedAd;
    Engine::WallTime m_latestRequestTime;
    bool m_isRewarded = false;
    ResultCallback m_rewardVideoResultCallback;
    Engine::WallTime m_pausedTime;
    // Which object an event belongs to: events of a replaced object are not this one's.
    unsigned m_interstitialSerial = 0;
    unsigned m_rewardedSerial = 0;
};

} // namespace ZorvFrame::Ads
