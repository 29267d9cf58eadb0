#pragma once

// The advertisement service on this machine: the game's own cards, a character and a tip marked as placeholders,
// drawn by the AdCardView. Full-screen cards are closed by the player; a rewarded card runs REWARDED_SECONDS of
// real time and pays, unless the player closes it first. The banner and the middle rectangle are card strips. A
// card loads only when there is a view to draw it, and every event comes a frame later, as a remote service's
// would. Nothing is requested from anywhere, and no paid event is ever raised.

#include "engine/scene/Component.h"
#include "services/backends/AdCardView.h"
#include "services/backends/AdNetwork.h"

namespace ZorvKel3 {

class LocalAdNetwork : public AdNetwork {
public:
    static constexpr float REWARDED_SECONDS = 5.0f;

    void SetConsent(std::string key, bool granted) override;
    void SetRequestConfiguration(bool childDirected, bool underAgeOfConsent,
                                 std::vector<std::string> testDevices) override;
    void Start(std::function<void(std::vector<AdapterStatus>)> completed) override;

    std::unique_ptr<FullScreenAd> CreateInterstitial(std::string unit) override;
    std::unique_ptr<FullScreenAd> CreateRewarded(std::string unit) override;
    void LoadAppOpen(std::string unit,
                     std::function<void(std::unique_ptr<FullScreenAd>, std::string error)> answer) override;
    std::unique_ptr<BannerAd> CreateBanner(std::string unit, AdFormat format, BannerPlace place) override;
    void LoadNative(std::string unit,
                    std::function<void(std::unique_ptr<NativeAd>, std::string error)> answer) override;

    // Whether a card can be drawn now; the reason given to a failed load otherwise.
    static bool CanShowCards();
    static constexpr const char* NO_VIEW = "no view to draw the game's cards";
};

// Plays one full-screen card on the scene: opens it, counts a rewarded card down in real time, pays, closes.
class AdCardPlayer : public Engine::Component {
public:
    struct Outcome {
        std::function<void()> rewardEarned;
        std::function<void()> closed;
    };
    void Play(AdCard card, Outcome outcome);
    // The player closed it, or its advertisement was destroyed.
    void Stop();

private:
    Engine::Routine Playing(AdCard card);
    void Finish();

    Outcome m_outcome;
    bool m_finished = false;
};

} // namespace ZorvKel3
