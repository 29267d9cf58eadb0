/*
 * Runs the root scene: it brings up the sub-scenes, loads the player's record, and paces
 * advertisements, coin awards and cloud transfers for its callers. OnFirstFrame leads into
 * ActivateFirstSubscene, which LoadFromCloud reaches again through a routine, so a replaced record
 * goes through the same start as a fresh launch. Interstitials depend on two shared values,
 * LatestInterstitialTime and InstitialAdsTryCount. ShowInterstitial, IsInstitialAdsTime and the
 * rewarded path all touch at least one of them, so a change to one must be weighed against the
 * others.
 */
#include "flow/scenes/MainScene.h"

#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "content/Player.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tween.h"
#include "flow/screens/OptionalScreens.h"
#include "framework/core/Log.h"
#include "framework/core/Options.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "services/ADManager.h"
#include "services/CloudService.h"
#include "services/PushManager.h"
#include "services/Store.h"
#include "services/SystemConfigure.h"

#include <chrono>
#include <vector>

namespace ZorvKel3 {

using ZorvFrame::Log;
using ZorvFrame::SystemConfigure;
using ZorvFrame::Ads::ADManager;
using ZorvFrame::Sound::SoundManager;
using ZorvFrame::UI::UIManager;

namespace {

// Both classes are registered during static initialisation, as a side effect of computing this
// constant; nothing has to read its value.
const bool REGISTERED =
    Engine::RegisterComponent<MainScene>("MainScene") && Engine::RegisterComponent<IntroSubscene>("IntroSubscene");

// The catalogue product whose purchase switches advertisements off.
constexpr std::string_view NO_ADS_PRODUCT = "velloran.noads";

Engine::WallTime Now()
{
    return Engine::Clock::Current().Now();
}

double SecondsSince(Engine::WallTime time)
{
    return std::chrono::duration<double>(Now() - time).count();
}

// Without a SystemConfigure instance the answer is false, so auto play is off until that service
// exists.
bool IsAutoPlay()
{
    return SystemConfigure::IsValidInstance() && SystemConfigure::Instance()->IsAutoPlay();
}

bool IsDebugMode()
{
    return SystemConfigure::IsValidInstance() && SystemConfigure::Instance()->IsDebugMode();
}

} // namespace

bool MainScene::IsNoAds()
{
    return Store::Current().IsPurchased(NO_ADS_PRODUCT);
}

// The instance handle is set before the sub-scene manager is initialised, so Instance() already
// answers for anything that runs during Initialize. A manager given earlier through
// SetSubsceneManager is kept; otherwise the children are searched.
void MainScene::OnCreate()
{
    s_instance = Engine::Handle<MainScene>(*this);
    if (!m_subsceneManager)
        m_subsceneManager = Owner().GetComponentInChildren<ZorvFrame::SubsceneManager>(true);
    if (m_subsceneManager)
        m_subsceneManager->Initialize();
}

// Sound settings are applied before the first sub-scene is activated, because the intro starts its
// music as it becomes active.
void MainScene::OnFirstFrame()
{
    Scene::OnFirstFrame();
    EventMessenger::AddListener(Message::UpdateSettings, Listener(this, &MainScene::UpdateSettings));
    UpdateSettings();
    // The notification option is applied here only. UpdateSettings, which runs again on each
    // settings message, covers just the sound.
    if (ZorvFrame::PushManager::IsValidInstance()) {
        if (ZorvFrame::Options::AllowNotification())
            ZorvFrame::PushManager::Instance()->Enable();
        else
            ZorvFrame::PushManager::Instance()->Disable();
    }
    if (UIManager::IsValidInstance()) {
        UIManager::Instance()->FadeSet(1);
        UIManager::Instance()->FadeIn(1);
    }
    ActivateFirstSubscene();
}

// The removal names the same object and method as the registration in OnFirstFrame; the two must
// change together.
void MainScene::OnDestroyed()
{
    EventMessenger::RemoveListener(Message::UpdateSettings, Listener(this, &MainScene::UpdateSettings));
    Scene::OnDestroyed();
}

void MainScene::UpdateSettings()
{
    if (SoundManager::IsValidInstance())
        SoundManager::Instance()->ApplySettings();
}

// The record is loaded first because the steps after it, starting with the validity test, work on
// the loaded player. PrepareAds then resets the interstitial pacing, so a cloud load clears the
// count and the interval as well.
void MainScene::ActivateFirstSubscene()
{
    Player::Load();
    if (SystemConfigure::IsValidInstance())
        SystemConfigure::Instance()->SetUserProperties();
    if (Player::IsValid()) {
        EventMessenger::Broadcast(Message::UpdateNoAds);
        if (ADManager::IsValidInstance())
            ADManager::Instance()->SetNoAdsMode(IsNoAds());
    }
    PrepareAds();
    if (m_subsceneManager)
        m_subsceneManager->Activate("intro");
}

void MainScene::PrepareAds()
{
    // Dating the last interstitial an hour back lets the first one through at once, for any
    // interval of up to 3600 seconds.
    LatestInterstitialTime = Now() - std::chrono::hours(1);
    InstitialAdsTryCount = 0;
}

// Restarts the interval alone; the count of opportunities stays as it is.
void MainScene::ResetInstitialAdsTime()
{
    LatestInterstitialTime = Now();
}

// Decides whether an interstitial is due and, unless ignoreInterval is set, counts the opportunity
// as a side effect. Asking twice therefore uses up two opportunities. With ignoreInterval the
// level and the count are skipped, yet the time since the last advertisement still has to have
// passed.
bool MainScene::IsInstitialAdsTime(bool ignoreInterval)
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    const int interval = contents ? contents->m_adsInterstitialInterval : 60;
    // With the fallback of 60, an advertisement 59.9 seconds ago still blocks and one 60 seconds
    // ago does not.
    const bool intervalPassed = SecondsSince(LatestInterstitialTime) >= interval;
    if (ignoreInterval)
        return intervalPassed;
    // Players below the configured level leave before the count is raised, so their first eligible
    // opportunity is number one.
    const int lastLevel = Player::LastLevel();
    if (lastLevel < (contents ? contents->m_adsInterstitialLevel : 0))
        return false;
    // The count is raised before it is tested, so it starts at 1. Up to level 30, opportunities 1,
    // 4 and 7 are due; from 31 to 50, 1, 3 and 5; above 50, each one.
    const int tries = ++InstitialAdsTryCount;
    bool due = false;
    if (lastLevel <= 30)
        due = (tries - 1) % 3 == 0;
    else if (lastLevel > 50)
        due = true;
    else
        due = tries % 2 == 1;
    // An opportunity that is not due stays counted; that is what moves the pattern on to the next
    // due one.
    if (!due)
        return false;
    if (intervalPassed)
        return true;
    // Too soon: the opportunity is not counted, so the next one is judged with the same count.
    --InstitialAdsTryCount;
    return false;
}

void MainScene::ShowInterstitial(bool ignoreInterval)
{
    // IsInstitialAdsTime stands last because it changes the count: with auto play on, or with
    // advertisements bought off, the call ends before using up an opportunity. Debug mode
    // overrides the purchase but not auto play.
    if (IsAutoPlay() || (IsNoAds() && !IsDebugMode()) || !IsInstitialAdsTime(ignoreInterval))
        return;
    // The interval restarts only if the advertisement manager reports success. On failure the
    // opportunity counted a moment ago is given back, so the next call meets the same place in the
    // pattern. With ignoreInterval nothing was counted, hence nothing is returned.
    if (ADManager::IsValidInstance() && ADManager::Instance()->ShowInterstitial())
        LatestInterstitialTime = Now();
    else if (!ignoreInterval && InstitialAdsTryCount > 0)
        --InstitialAdsTryCount;
}

bool MainScene::IsReadyToRewardAdvertising() const
{
    return ADManager::IsValidInstance() && ADManager::Instance()->IsReadyToRewardAdvertising();
}

// The return value is always true and says nothing about the outcome, which arrives through
// resultCallback alone. The same holds for the two variants below.
bool MainScene::ShowRewardAdvertising(const Reward& reward, ResultCallback resultCallback)
{
    ShowRewardAdvertisingImpl(reward, std::move(resultCallback));
    return true;
}

bool MainScene::ShowRewardAdvertising(ResultCallback resultCallback)
{
    ShowRewardAdvertisingImpl(std::nullopt, std::move(resultCallback));
    return true;
}

bool MainScene::ShowCommonRewardAdvertising(ResultCallback resultCallback)
{
    // Takes the reward from the content settings; without settings the advertisement still runs,
    // but with no reward to announce.
    const ContentsSetting* contents = ContentsSetting::Instance();
    ShowRewardAdvertisingImpl(contents ? std::optional<Reward>(contents->m_advertisingReward) : std::nullopt,
                              std::move(resultCallback));
    return true;
}

// Without an advertisement manager the callback gets false at once, before this call returns, so
// callers must be ready for an immediate answer.
void MainScene::ShowRewardAdvertisingImpl(std::optional<Reward> reward, ResultCallback resultCallback)
{
    if (!ADManager::IsValidInstance()) {
        if (resultCallback)
            resultCallback(false);
        return;
    }
    // The result may come after the scene is gone, so the lambda holds a handle and tests it
    // instead of capturing this. The caller's callback runs either way and must not rely on the
    // scene.
    Engine::Handle<MainScene> self(*this);
    ADManager::Instance()->ShowRewardAds(
        [self, reward, resultCallback](bool result) {
            // A watched rewarded advertisement also restarts the interstitial interval, so that an
            // interstitial does not follow straight after it.
            if (result) {
                if (MainScene* scene = self.Get())
                    scene->LatestInterstitialTime = Now();
                if (reward) {
                    EventMessenger::Broadcast(Message::UpdateAssets);
                    OpenIfPresent("RewardMessage", {true, false, *reward});
                }
            }
            if (resultCallback)
                resultCallback(result);
        },
        2.0f);
}

void MainScene::CoinAcquisition(Engine::Object* /*start*/, Engine::Object* target, int amount,
                                std::function<void()> callback)
{
    // The target is only animated; without one the coins are still awarded.
    if (target)
        Engine::Tween(*target).PunchScale(Engine::Vec3(0.15f), 0.3f);
    StartRoutine(Acquiring(amount, std::move(callback)));
}

// The parameters are taken by value because they must live in the coroutine across the wait. The
// amount enters the record only after 1.7 seconds, and it is added and saved before the broadcast
// and the callback, so both find the new total.
Engine::Routine MainScene::Acquiring(int amount, std::function<void()> callback)
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    // The settings pointer gates the sounds alone; the award goes ahead without it.
    if (contents)
        SoundManager::Play(ContentsSetting::Instance()->m_sfxUIItemFlying);
    co_await Engine::Seconds(1.7f);
    Player::AddGamePoint(amount);
    Player::Save();
    if (contents)
        SoundManager::Play(ContentsSetting::Instance()->m_sfxUICoinCollect);
    EventMessenger::Broadcast(Message::UpdateAssets);
    if (callback)
        callback();
}

bool MainScene::SaveToCloud(bool isForced)
{
    if (!ZorvFrame::CloudService::IsValidInstance())
        return false;
    return ZorvFrame::CloudService::Instance()->Save(Player::ToJson(), isForced);
}

// If the record cannot be replaced, the current sub-scene simply carries on; only a successful
// replacement restarts from the intro.
void MainScene::LoadFromCloud(std::string playerJson)
{
    if (const auto replaced = Player::ReplaceData(playerJson); !replaced) {
        Log::Error("The cloud's record could not replace the local one.");
        return;
    }
    StartRoutine(LoadingFromCloud());
}

Engine::Routine MainScene::LoadingFromCloud()
{
    if (UIManager::IsValidInstance())
        UIManager::Instance()->ShowProgress(true, false);
    co_await Engine::Seconds(0.5f);
    ActivateFirstSubscene();
    if (UIManager::IsValidInstance())
        UIManager::Instance()->ShowProgress(false, false);
}

// Picks one recommended product at random, or returns null if there are no settings or no
// candidate is left. The pointer leads into the settings' own product list, so the caller does not
// own it.
const IAPProduct* MainScene::GetRecommendedProduct(bool withoutOnce) const
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    if (!contents)
        return nullptr;
    std::vector<const IAPProduct*> products;
    for (const IAPProduct& product : contents->m_iapProducts) {
        if (!product.m_isRecommended)
            continue;
        // One-chance products drop out once bought, or altogether when withoutOnce is set.
        if (product.m_isOnlyOneChance && (withoutOnce || Store::Current().IsPurchased(product.m_id)))
            continue;
        products.push_back(&product);
    }
    // An empty list has no valid index to draw, so this test must come before the random pick.
    if (products.empty())
        return nullptr;
    return products[static_cast<size_t>(Engine::Random::Game().Range(0, static_cast<int>(products.size())))];
}

void IntroSubscene::OnActive(ZorvFrame::UI::UIArgs args)
{
    Subscene::OnActive(std::move(args));
    if (const ContentsSetting* contents = ContentsSetting::Instance(); contents && SoundManager::IsValidInstance())
        SoundManager::Instance()->PlayMusic(contents->IntroBGMClip(), 0.25f, true);
}

} // namespace ZorvKel3
