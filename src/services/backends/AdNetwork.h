#pragma once

// The mobile advertisement service that ADManager stands on: its start with the adapters' states, request settings,
// and the objects of the six kinds (interstitial, rewarded and app-open full-screen advertisements, the banner and
// the medium rectangle, native advertisements), each with its load, show and close events. Every event arrives
// through the main-thread queue, as the real service's would after hand-over.
//
// `AdNetwork::Current()` is LocalAdNetwork: the game's own cards, marked as placeholders.

#include "content/ZorvKel3.h"
#include "engine/platform/Current.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZorvKel3 {

enum class AdFormat { Banner, Middle, Interstitial, Rewarded, Native, AppOpen };

struct AdapterStatus {
    std::string name;
    enum class State { NotReady, Ready } state = State::NotReady;
};

// The events of one advertisement object. Any may be empty.
struct AdEvents {
    std::function<void(std::string)> loaded;
    std::function<void(std::string message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(std::string message)> failedToShow;
    std::function<void()> rewardEarned;
    std::function<void()> closed;
    std::function<void()> impression;
    std::function<void(std::string currency, std::int64_t value)> paid;
};

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual void SetEvents(AdEvents events) = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

enum class BannerPlace { Custom, Bottom, Center };

class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void SetEvents(AdEvents events) = 0;
    virtual void Load() = 0;
    virtual void SetPlace(BannerPlace place) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

struct AdImage {
    std::string name;
    int width = 0;
    int height = 0;
};

class NativeAd {
public:
    virtual ~NativeAd() = default;
    virtual const std::vector<AdImage>& Images() const = 0;
    virtual std::optional<AdImage> Icon() const = 0;
    virtual AdImage AdChoicesLogo() const = 0;
    virtual std::string Headline() const = 0;
    virtual std::string Body() const = 0;
    virtual std::string CallToAction() const = 0;
    // The widget's parts that show the advertisement, so that its views and presses are counted; by name.
    virtual void RegisterViews(std::vector<std::string> parts) = 0;
    virtual void Destroy() = 0;
};

class AdNetwork : public Engine::CurrentBackend<AdNetwork> {
public:
    virtual ~AdNetwork() = default;

    virtual void SetConsent(std::string key, bool granted) = 0;
    virtual void SetRequestConfiguration(bool childDirected, bool underAgeOfConsent,
                                         std::vector<std::string> testDevices) = 0;
    virtual void Start(std::function<void(std::vector<AdapterStatus>)> completed) = 0;
    virtual bool IsNetworkReachable() const { return true; }

    virtual std::unique_ptr<FullScreenAd> CreateInterstitial(std::string unit) = 0;
    virtual std::unique_ptr<FullScreenAd> CreateRewarded(std::string unit) = 0;
    // The answer gets the loaded advertisement, or none and the error's message.
    virtual void LoadAppOpen(std::string unit,
                             std::function<void(std::unique_ptr<FullScreenAd>, std::string error)> answer) = 0;
    virtual std::unique_ptr<BannerAd> CreateBanner(std::string unit, AdFormat format, BannerPlace place) = 0;
    virtual void LoadNative(std::string unit,
                            std::function<void(std::unique_ptr<NativeAd>, std::string error)> answer) = 0;

    // The unit that stands for every unit of a kind in test mode; the banner and the middle share one.
    static std::string TestUnit(AdFormat format, bool ios);

    static std::unique_ptr<AdNetwork> MakeDefault();
};

} // namespace ZorvKel3
