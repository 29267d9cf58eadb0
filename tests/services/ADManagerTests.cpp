/*
 * Runs ADManager on virtual time from start-up through full-screen, banner and native
 * advertisements. AdsFixture makes the service twins and a started manager, and its ShowReward
 * collects what a rewarded show answers. The tests call the manager, press close on a card or move
 * the clock, then play frames before they look, because answers arrive after the call has
 * returned. FailingShow and FailingShowsNetwork supply advertisements that load but can't be
 * shown.
 */
#include "engine/input/Input.h"
#include "framework/tables/TextTable.h"
#include "services/ADManager.h"
#include "support/services/ServiceTwins.h"

#include <gtest/gtest.h>

#include <chrono>
#include <list>
#include <optional>

namespace ZorvKel3 {
namespace {

using namespace std::chrono_literals;
using ZorvFrame::Ads::ADManager;
using ZorvFrame::Ads::Unit;

// Full-screen advertisements that load and then fail to show, as a real service's may.
class FailingShow : public FullScreenAd {
public:
    // The posted answers below copy this shared pointer, so the handlers stay alive even if the
    // advertisement is destroyed before the queue runs. A later SetEvents makes a new set, and an
    // answer already posted still goes to the earlier one.
    void SetEvents(AdEvents events) override { m_events = std::make_shared<AdEvents>(std::move(events)); }
    void Load() override
    {
        Engine::MainThread::Post([events = m_events] {
            if (events->loaded)
                events->loaded("loaded");
        });
        // True before the posted answer has run, and nothing in this class clears it, not even a
        // failed show.
        m_loaded = true;
    }
    bool IsLoaded() const override { return m_loaded; }
    void Show() override
    {
        // The handler is called unchecked, so it must be set before Show. No other event follows,
        // so the manager has to end the show on this answer.
        Engine::MainThread::Post([events = m_events] { events->failedToShow("the screen is taken"); });
    }
    void Destroy() override {}

private:
    std::shared_ptr<AdEvents> m_events = std::make_shared<AdEvents>();
    bool m_loaded = false;
};

class FailingShowsNetwork : public LocalAdNetwork {
public:
    std::unique_ptr<FullScreenAd> CreateInterstitial(std::string /*unit*/) override
    {
        return std::make_unique<FailingShow>();
    }
    std::unique_ptr<FullScreenAd> CreateRewarded(std::string /*unit*/) override
    {
        return std::make_unique<FailingShow>();
    }
};

struct AdsFixture {
    explicit AdsFixture(bool cardsCanShow = true)
    {
        // Must come before Initialize, which starts the first loads; this flag decides whether
        // they succeed.
        twins.Cards().canShow = cardsCanShow;
        ads = &twins.Make<ADManager>("ads");
        ads->Initialize(false, {"inter-a", "inter-i"}, {"reward-a", "reward-i"}, {"native-a", "native-i"},
                        {"banner-a", "banner-i"}, {"middle-a", "middle-i"}, {"open-a", "open-i"});
        // Initialize returns before the service has answered. Three frames let that answer and the
        // first loads arrive.
        twins.World().Frames(3);
    }

    // A rewarded show; the answers it gave.
    std::vector<bool>& ShowReward(float waitingTime)
    {
        // Each show gets its own vector, in a std::list because the callback keeps a reference to
        // it. Growing a list leaves earlier elements in place, while a vector of vectors could
        // move them and leave an earlier callback with a dangling reference.
        answers.emplace_back();
        std::vector<bool>& mine = answers.back();
        ads->ShowRewardAds([&mine](bool ok) { mine.push_back(ok); }, waitingTime);
        return mine;
    }

    Testing::ServiceTwins twins;
    ADManager* ads = nullptr;
    std::list<std::vector<bool>> answers;
};

TEST(ADManager, StartsEveryKindAndReportsReady)
{
    AdsFixture f;
    EXPECT_TRUE(f.ads->IsInitialized());
    // An exact count of one also catches a format that is set up twice.
    for (const char* line : {"Initialize ADManager - Test Mode: False", "Adapter: LocalCards is initialized.",
                             "AD - Init interstitial ad.", "AD - Init reward unit.", "Init native unit",
                             "AD - Init Banner unit.", "AD - Init App Open unit.", "Initialized AD Manager."})
        EXPECT_EQ(f.twins.Count(line), 1u) << line;
    EXPECT_TRUE(f.ads->IsReadyToRewardAdvertising());
    EXPECT_TRUE(f.ads->IsOpenAdAvailable());
}

// The full-screen state begins with the call to ShowInterstitial, a frame before the card is seen
// to open, and outlasts the close by the 0.1 s of the close routine. Code that waits for the state
// to end therefore resumes a little after the card has gone.
TEST(ADManager, AnInterstitialIsShownOnlyWhenLoadedAndComesBackAfterClosing)
{
    AdsFixture f;
    ASSERT_TRUE(f.ads->ShowInterstitial());
    EXPECT_TRUE(f.ads->IsFullScreenAdvertising());
    f.twins.World().Frame();
    ASSERT_EQ(f.twins.Cards().opened.size(), 1u);
    EXPECT_EQ(f.twins.Cards().opened[0].format, AdFormat::Interstitial);
    EXPECT_TRUE(f.twins.Cards().opened[0].placeholder);
    EXPECT_EQ(f.twins.Count("AD - Interstitial - Opened"), 1u);

    f.twins.Cards().PressClose();
    f.twins.World().Frame();
    EXPECT_EQ(f.twins.Count("AD - Interstitial - Closed"), 1u);
    EXPECT_TRUE(f.ads->IsFullScreenAdvertising()) << "until the close routine has waited 0.1 s";
    f.twins.World().Play(0.12f);
    EXPECT_FALSE(f.ads->IsFullScreenAdvertising());
    f.twins.World().Frame();
    EXPECT_TRUE(f.ads->ShowInterstitial()) << "a new one was loaded";
}

// The refused call must leave the advertisement on screen and its handlers alone. If it replaced
// them, the close could go unheard and the full-screen state would stay on.
TEST(ADManager, AShowWhileAnInterstitialIsOnScreenDoesNotLoseItsClose)
{
    AdsFixture f;
    ASSERT_TRUE(f.ads->ShowInterstitial());
    f.twins.World().Frame();
    EXPECT_FALSE(f.ads->ShowInterstitial()) << "one is on screen";
    EXPECT_TRUE(f.twins.Cards().open) << "the card on screen stays";
    f.twins.World().Frame();
    f.twins.Cards().PressClose();
    f.twins.World().Play(1.0f);
    EXPECT_EQ(f.twins.Count("AD - Interstitial - Closed"), 1u);
    EXPECT_FALSE(f.ads->IsFullScreenAdvertising());
    EXPECT_EQ(f.twins.Cards().opened.size(), 1u);
    EXPECT_TRUE(f.ads->ShowInterstitial()) << "the next one loaded after the close";
}

TEST(ADManager, AFullScreenShowThatFailsEndsLikeAClose)
{
    Testing::ServiceTwins twins;
    Engine::ScopedCurrent<AdNetwork, FailingShowsNetwork> network;
    // Made while the failing network is current and before Initialize, so the first requests
    // already go to that network.
    ADManager& ads = twins.Make<ADManager>();
    ads.Initialize(false, {}, {}, {}, {}, {}, {});
    twins.World().Frames(3);

    ASSERT_TRUE(ads.ShowInterstitial());
    EXPECT_TRUE(ads.IsFullScreenAdvertising());
    twins.World().Play(0.5f);
    EXPECT_FALSE(ads.IsFullScreenAdvertising()) << "interstitial";
    EXPECT_TRUE(ads.ShowInterstitial()) << "a new one was requested";
    twins.World().Play(0.5f);

    std::vector<bool> answers;
    ads.ShowRewardAds([&answers](bool ok) { answers.push_back(ok); }, 0);
    twins.World().Frame();
    EXPECT_TRUE(ads.IsFullScreenAdvertising());
    twins.World().Play(1.0f);
    EXPECT_FALSE(ads.IsFullScreenAdvertising()) << "rewarded";
    // One false and no more: the failure must reach the caller, and the clean-up after it must not
    // answer again.
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST(ADManager, AnInterstitialThatFailedToLoadIsNotShown)
{
    AdsFixture f(false);
    EXPECT_TRUE(f.twins.Logged("AD - Interstitial - Failed To Load"));
    EXPECT_FALSE(f.ads->ShowInterstitial());
    EXPECT_FALSE(f.ads->IsFullScreenAdvertising());
}

// The card runs for five seconds, then closes by itself and pays. After 4.9 s it is still open;
// 0.2 s more makes 5.1 s and it has gone. The caller hears nothing until the busy indicator has
// had its 0.5 s, which the step of 0.55 s covers.
TEST(ADManager, ARewardedCardPaysAfterFiveSecondsAndNotWhenClosedEarly)
{
    AdsFixture f;
    const size_t requests = f.twins.Count("Request reward based video.");
    std::vector<bool>& watched = f.ShowReward(2.0f);
    EXPECT_FALSE(f.twins.Screens().ProgressShown()) << "a loaded card shows at once";
    EXPECT_TRUE(f.ads->IsFullScreenAdvertising());
    f.twins.World().Play(4.9f);
    EXPECT_TRUE(f.twins.Cards().open);
    EXPECT_GT(f.twins.Cards().remaining, 0);
    f.twins.World().Play(0.2f);
    EXPECT_FALSE(f.twins.Cards().open);
    EXPECT_TRUE(f.twins.Logged("AD - Reward - Rewarded"));
    EXPECT_TRUE(f.twins.Screens().ProgressShown()) << "the busy indicator for 0.5 s";
    EXPECT_TRUE(watched.empty());
    f.twins.World().Play(0.55f);
    EXPECT_FALSE(f.twins.Screens().ProgressShown());
    EXPECT_EQ(watched, std::vector<bool>{true});
    EXPECT_FALSE(f.ads->IsFullScreenAdvertising());
    EXPECT_EQ(f.twins.Count("Request reward based video."), requests + 1) << "a new one after the close";
    f.twins.World().Frame();
    EXPECT_TRUE(f.ads->IsReadyToRewardAdvertising());

    f.twins.World().Frame();
    // Closed after 2 s of the five, so it answers false. The earlier reference, watched, is still
    // valid here and shows that the second show did not call the first callback again.
    std::vector<bool>& closedEarly = f.ShowReward(0);
    f.twins.World().Play(2.0f);
    f.twins.Cards().PressClose();
    f.twins.World().Play(1.0f);
    EXPECT_EQ(closedEarly, std::vector<bool>{false});
    EXPECT_EQ(watched, std::vector<bool>{true}) << "the first caller heard once";
}

// Both shows start without a frame between them, and the second is refused within a frame while
// the first plays on. The 6 s cover the five-second card and the 0.5 s before its answer, so a
// late answer sent to the wrong caller would show in the second list.
TEST(ADManager, ASecondRewardedShowDoesNotTakeTheFirstOnesAnswer)
{
    AdsFixture f;
    std::vector<bool>& first = f.ShowReward(0);
    std::vector<bool>& second = f.ShowReward(0);
    f.twins.World().Frame();
    EXPECT_EQ(second, std::vector<bool>{false});
    f.twins.World().Play(6.0f);
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_EQ(second, std::vector<bool>{false});
}

// A waiting time of 2 s keeps the busy indicator up until the time runs out; 0 skips the
// indicator. Both paths then end alike, with one notice and one false.
TEST(ADManager, WithoutACardTheRewardedShowWaitsThenSaysNoneIsReady)
{
    for (const float waitingTime : {2.0f, 0.0f}) {
        AdsFixture f(false);
        EXPECT_FALSE(f.ads->IsReadyToRewardAdvertising());
        std::vector<bool>& answer = f.ShowReward(waitingTime);
        if (waitingTime > 0) {
            EXPECT_TRUE(f.twins.Screens().ProgressShown());
            // 1.95 s is just inside the wait of 2 s; the next step of 0.1 s brings it to 2.05 s,
            // just past it.
            f.twins.World().Play(1.95f);
            EXPECT_TRUE(f.twins.Screens().ProgressShown());
            f.twins.World().Play(0.1f);
            EXPECT_FALSE(f.twins.Screens().ProgressShown());
        } else {
            EXPECT_TRUE(f.twins.Screens().progress.empty());
        }
        // The notice does not come with the end of the wait but shortly after it, within the next
        // 0.25 s.
        EXPECT_TRUE(f.twins.Screens().notices.empty());
        f.twins.World().Play(0.25f);
        EXPECT_EQ(f.twins.Screens().notices, std::vector<std::string>{"ad_not_ready"}) << waitingTime;
        EXPECT_EQ(answer, std::vector<bool>{false}) << waitingTime;
        EXPECT_FALSE(f.ads->IsFullScreenAdvertising());
    }
}

// The 11 s put the start-up request outside the ten-second limit, so the first question may
// request again. The second comes a frame later, inside the new limit, and must add nothing:
// before + 1, not before + 2.
TEST(ADManager, ReadinessRequestsAtMostOnceInTenSeconds)
{
    AdsFixture f(false);
    f.twins.Clock().Advance(11s);
    const size_t before = f.twins.Count("Request reward based video.");
    EXPECT_FALSE(f.ads->IsReadyToRewardAdvertising());
    f.twins.World().Frame();
    EXPECT_FALSE(f.ads->IsReadyToRewardAdvertising());
    f.twins.World().Frame();
    EXPECT_EQ(f.twins.Count("Request reward based video."), before + 1);
}

// Two limits work together. After at least 120 s away the app-open card shows, provided that it
// was loaded less than 4 h ago. Once it is that old an interstitial takes its place, but only
// after 240 min away: 239 min shows nothing.
TEST(ADManager, ReturningToTheGameShowsTheAppOpenCardOrLateAnInterstitial)
{
    const struct {
        std::chrono::seconds loadedAgo; // at the return
        std::chrono::seconds away;
        bool appOpen;
        bool interstitial;
    } cases[] = {
        {119s, 119s, false, false}, {120s, 120s, true, false},      {3h + 59min, 120s, true, false},
        {4h, 120s, false, false},   {240min, 239min, false, false}, {240min, 240min, false, true},
    };
    for (const auto& [loadedAgo, away, appOpen, interstitial] : cases) {
        AdsFixture f;
        // The cards are fresh when the fixture is done, so the time before the pause and the time
        // away add up to loadedAgo. For 3 h 59 min and 120 s, the game runs 3 h 57 min and is then
        // paused for two.
        f.twins.Clock().Advance(loadedAgo - away);
        f.ads->OnAppPause(true);
        f.twins.Clock().Advance(away);
        f.ads->OnAppPause(false);
        f.twins.World().Frame();
        const bool openShown = f.twins.Logged("AD - AppOpen - Displayed App Open ad");
        EXPECT_EQ(openShown, appOpen) << loadedAgo.count() << " " << away.count();
        // An app-open card does not count as full-screen advertising here, so this state tells the
        // interstitial from it.
        EXPECT_EQ(f.ads->IsFullScreenAdvertising(), interstitial) << loadedAgo.count() << " " << away.count();
    }

    AdsFixture f;
    f.ads->SetNoAdsMode(true);
    f.ads->OnAppPause(true);
    // Past both limits: without the no-ads mode, this return would bring an interstitial, as in
    // the last case above.
    f.twins.Clock().Advance(5h);
    f.ads->OnAppPause(false);
    f.twins.World().Frame();
    EXPECT_TRUE(f.twins.Cards().opened.empty()) << "no-ads mode";
}

TEST(ADManager, ReturningDuringAFullScreenAdOrBeforeStartUpShowsNothing)
{
    {
        AdsFixture f;
        ASSERT_TRUE(f.ads->ShowInterstitial());
        f.twins.World().Frame();
        f.ads->OnAppPause(true);
        f.twins.Clock().Advance(5min);
        f.ads->OnAppPause(false);
        f.twins.World().Frame();
        EXPECT_FALSE(f.twins.Logged("AD - AppOpen - Displayed App Open ad")) << "an interstitial is on screen";
        EXPECT_EQ(f.twins.Cards().opened.size(), 1u);
    }
    // Starting again: the advertisements of the first start are loaded, but the service has not finished.
    AdsFixture f;
    ASSERT_TRUE(f.ads->IsOpenAdAvailable());
    // A second Initialize makes the manager uninitialized again until the service answers. The
    // return falls into that gap and is dropped, not put off: the frames played afterwards open no
    // card.
    f.ads->Initialize(false, {}, {}, {}, {}, {}, {});
    f.ads->OnAppPause(true);
    f.twins.Clock().Advance(5min);
    f.ads->OnAppPause(false);
    EXPECT_FALSE(f.ads->IsInitialized());
    f.twins.World().Frames(3);
    EXPECT_TRUE(f.ads->IsInitialized());
    EXPECT_TRUE(f.twins.Cards().opened.empty()) << "start-up had not finished";
}

TEST(ADManager, HeldLeftControlMakesRewardsUnreadyOnlyInTheEditor)
{
    for (const Engine::Platform platform : {Engine::Platform::Editor, Engine::Platform::Android}) {
        Testing::ServiceTwins twins(platform);
        ADManager& ads = twins.Make<ADManager>();
        ads.Initialize(false, {}, {}, {}, {}, {}, {});
        twins.World().Frames(3);
        ASSERT_TRUE(ads.IsReadyToRewardAdvertising());
        Engine::Input::SetKeyHeld(Engine::Key::LeftControl, true);
        EXPECT_EQ(ads.IsReadyToRewardAdvertising(), platform != Engine::Platform::Editor);
        // Releasing the key makes the reward ready again without a frame, so holding it hides the
        // loaded advertisement and does not discard it.
        Engine::Input::SetKeyHeld(Engine::Key::LeftControl, false);
        EXPECT_TRUE(ads.IsReadyToRewardAdvertising());
    }
}

// While the card is up the banner is off the screen but reserved. The close must undo both, or the
// player would come back to a game without its banner.
TEST(ADManager, TheAppOpenCardHidesTheBannerAndGivesItBack)
{
    AdsFixture f;
    EXPECT_TRUE(f.ads->ShowBanner());
    f.ads->ShowAppOpenAd();
    f.twins.World().Frame();
    EXPECT_TRUE(f.ads->IsShowingAppOpenAd());
    EXPECT_TRUE(f.ads->IsReservedBanner());
    EXPECT_FALSE(f.twins.Cards().bannerShown);
    f.twins.Cards().PressClose();
    f.twins.World().Frames(2);
    EXPECT_FALSE(f.ads->IsShowingAppOpenAd());
    EXPECT_FALSE(f.ads->IsReservedBanner());
    EXPECT_TRUE(f.ads->IsVisibleBanner());
    EXPECT_TRUE(f.twins.Cards().bannerShown);
    EXPECT_FALSE(f.twins.Logged("Received paid event")) << "the game's own cards earn nothing";
}

TEST(ADManager, TheBannerFollowsTheWishOnceLoaded)
{
    {
        AdsFixture f(false);
        f.twins.Cards().canShow = true;
        // The first banner view failed; it stays, and is the only one.
        EXPECT_TRUE(f.twins.Logged("AD - Banner[ "));
        EXPECT_TRUE(f.ads->ShowBanner());
        EXPECT_TRUE(f.ads->IsVisibleBanner());
        EXPECT_EQ(f.twins.Count("AD - Init Banner unit."), 1u);
    }
    Testing::ServiceTwins twins;
    ADManager& ads = twins.Make<ADManager>();
    ads.Initialize(false, {}, {}, {}, {}, {}, {});
    EXPECT_TRUE(ads.ShowBanner()) << "before the service answered";
    EXPECT_TRUE(ads.ShowBanner());
    // The line follows the wish and not the screen: it is logged although the banner has not
    // loaded yet.
    EXPECT_EQ(twins.Count("The banner is already displayed."), 1u);
    twins.World().Frames(3);
    EXPECT_TRUE(twins.Cards().bannerShown);
    EXPECT_EQ(twins.Cards().bannerPlace, BannerPlace::Bottom);
    ads.HideBanner();
    EXPECT_FALSE(twins.Cards().bannerShown);

    ads.SetNoAdsMode(true);
    EXPECT_FALSE(ads.ShowBanner());
    EXPECT_FALSE(ads.ShowMiddle());
    EXPECT_EQ(twins.Count("NO ADS!!"), 2u);
    EXPECT_FALSE(ads.GetNative());
}

// A load that finishes must look at the wish as it stands then. HideBanner does not stop the load,
// so showing the view on arrival would bring back a banner that the game has just hidden.
TEST(ADManager, ABannerHiddenBeforeItLoadedStaysHidden)
{
    Testing::ServiceTwins twins;
    ADManager& ads = twins.Make<ADManager>();
    ads.Initialize(false, {}, {}, {}, {}, {}, {});
    EXPECT_TRUE(ads.ShowBanner());
    ads.HideBanner();
    twins.World().Frames(3);
    EXPECT_TRUE(ads.IsBannerLoaded());
    EXPECT_FALSE(ads.IsVisibleBanner());
    EXPECT_FALSE(twins.Cards().bannerShown);
}

// The first ShowMiddle makes the view. After the hide, the second returns false because nothing
// has loaded, yet it renews the wish, and so the rectangle appears by itself a frame later.
TEST(ADManager, TheMiddleRectangleShowsOnceLoaded)
{
    AdsFixture f;
    EXPECT_TRUE(f.ads->ShowMiddle()) << "the first view is made";
    f.ads->HideMiddle();
    EXPECT_FALSE(f.ads->ShowMiddle()) << "a view that has not loaded";
    f.twins.World().Frame();
    EXPECT_TRUE(f.ads->IsMiddleLoaded());
    EXPECT_TRUE(f.twins.Cards().bannerShown);
    EXPECT_EQ(f.twins.Cards().bannerPlace, BannerPlace::Center);
    EXPECT_TRUE(f.ads->ShowMiddle());
    EXPECT_EQ(f.twins.Count("The middle is already displayed."), 1u);
}

// Ownership passes to the caller, so the manager has no native card left until RequestNative has
// loaded another.
TEST(ADManager, ANativeCardIsHandedOverOnce)
{
    AdsFixture f;
    std::unique_ptr<NativeAd> native = f.ads->GetNative();
    ASSERT_TRUE(native);
    ASSERT_FALSE(native->Images().empty());
    EXPECT_GT(native->Images()[0].width, 0);
    EXPECT_EQ(native->AdChoicesLogo().name, "ad_placeholder_mark");
    EXPECT_FALSE(f.ads->GetNative()) << "the second widget finds none";
    f.ads->RequestNative();
    f.twins.World().Frame();
    EXPECT_TRUE(f.ads->GetNative());
}

// The cards, the notice and sharing name their texts by id; the shipped English table has every one of them.
TEST(ADManager, TheShippedTextsHaveEveryIdThatTheServicesShow)
{
    Engine::Testing::PlatformTwins twins;
    ZorvFrame::TextTable table = ZorvFrame::TextTable::LoadResources();
    table.Initialize();
    std::vector<std::string> ids = {"share_text", "share_copied", "ad_not_ready", "ad_call_to_action"};
    // The ids follow the card view's own count, so a higher TIPS without new texts fails here. Tip
    // 0 needs ad_tip_0 and ad_tip_title_0.
    for (int tip = 0; tip < AdCardView::TIPS; ++tip) {
        ids.push_back(fmt::format("ad_tip_{}", tip));
        ids.push_back(fmt::format("ad_tip_title_{}", tip));
    }
    for (const std::string& id : ids) {
        const ZorvFrame::TextData* row = table.Find(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_FALSE(row->English.empty()) << id;
    }
}

} // namespace
} // namespace ZorvKel3
