#pragma once

// The main scene's root, alive from the end of the boot until the app ends. It holds the sub-scene manager with the
// title ("intro"), the lobby and the play sub-scenes, and offers what screens everywhere call: the pacing of
// interstitial advertisements, rewarded advertisements, the coin fly-in, the cloud save and load, and the pick of a
// recommended product.

#include "content/Products.h"
#include "content/Rewards.h"
#include "engine/platform/Clock.h"
#include "framework/core/Scene.h"
#include "framework/core/Subscene.h"

#include <functional>
#include <optional>

namespace ZorvKel3 {

class Player;

class MainScene : public ZorvFrame::Scene {
public:
    using ResultCallback = std::function<void(bool)>;

    static MainScene* Instance() { return s_instance.Get(); }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    void PrepareAds();
    bool IsInstitialAdsTime(bool ignoreInterval);
    void ResetInstitialAdsTime();
    void ShowInterstitial(bool ignoreInterval);
    bool IsReadyToRewardAdvertising() const;
    bool ShowRewardAdvertising(const Reward& reward, ResultCallback resultCallback);
    bool ShowRewardAdvertising(ResultCallback resultCallback);
    bool ShowCommonRewardAdvertising(ResultCallback resultCallback);
    void CoinAcquisition(Engine::Object* start, Engine::Object* target, int amount, std::function<void()> callback);
    bool SaveToCloud(bool isForced);
    void LoadFromCloud(std::string playerJson);
    const IAPProduct* GetRecommendedProduct(bool withoutOnce) const;
    void ActivateFirstSubscene();
    void UpdateSettings();

    // True once the no-ads product has been bought.
    static bool IsNoAds();

    ZorvFrame::SubsceneManager* Subscenes() const { return m_subsceneManager; }
    void SetSubsceneManager(ZorvFrame::SubsceneManager* manager) { m_subsceneManager = manager; }

    Engine::WallTime LatestInterstitialTime;
    int InstitialAdsTryCount = 0;

private:
    void ShowRewardAdvertisingImpl(std::optional<Reward> reward, ResultCallback resultCallback);
    Engine::Routine Acquiring(int amount, std::function<void()> callback);
    Engine::Routine LoadingFromCloud();

    ZorvFrame::SubsceneManager* m_subsceneManager = nullptr;

    static inline Engine::Handle<MainScene> s_instance;
};

// The title's sub-scene: its HUD is the title screen, under the title music.
class IntroSubscene : public ZorvFrame::Subscene {
public:
    void OnActive(ZorvFrame::UI::UIArgs args) override;
};

} // namespace ZorvKel3
