#pragma once

// How the game's own advertisement cards are drawn: a character and a tip, marked as a placeholder. The screens put
// their view in place; until then the default can show nothing, so the local advertisements do not load and the
// game says that none is ready, as it does when a phone has no advertisement to give.

#include "content/ZorvKel3.h"
#include "engine/platform/Current.h"
#include "services/backends/AdNetwork.h"

#include <functional>
#include <memory>

namespace ZorvKel3 {

struct AdCard {
    AdFormat format = AdFormat::Interstitial;
    int character = 0; // which of the game's characters
    int tip = 0;       // which tip
    bool placeholder = true;
    // Seconds that a rewarded card runs before it pays; 0 for cards the player closes when they like.
    float duration = 0;
};

class AdCardView : public Engine::CurrentBackend<AdCardView> {
public:
    static constexpr int CHARACTERS = 6;
    static constexpr int TIPS = 12;

    virtual ~AdCardView() = default;

    virtual bool CanShow() const = 0;
    // A full-screen card; `closePressed` runs when the player closes it.
    virtual void Open(const AdCard& card, std::function<void()> closePressed) = 0;
    // The seconds left of a rewarded card, once a frame.
    virtual void SetRemaining(float seconds) = 0;
    virtual void Close() = 0;
    // The banner row and the centred rectangle.
    virtual void ShowBanner(const AdCard& card, BannerPlace place) = 0;
    virtual void HideBanner(AdFormat format) = 0;

    static std::unique_ptr<AdCardView> MakeDefault();
};

} // namespace ZorvKel3
