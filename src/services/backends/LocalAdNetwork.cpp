/*
 * Serves advertisements from the game's own cards and posts load results and events to the
 * main-thread queue. A full-screen ad must be loaded before Show, which creates a scene object
 * whose AdCardPlayer opens the card in the current AdCardView, counts down if there is a reward,
 * and reports back. The ad and its posted closures share a FullScreenState, so a closure that runs
 * late can see that the ad was destroyed. Banners call the view directly, and native ads only hand
 * out image names and texts.
 */
#include "services/backends/LocalAdNetwork.h"

#include "engine/platform/MainThread.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "services/ServiceScreens.h"

#include <fmt/format.h>

namespace ZorvKel3 {

namespace {

// Only a rewarded card gets a duration. The 0 of the other formats makes AdCardPlayer::Playing
// return at once, so those cards stay until they are stopped.
AdCard DrawCard(AdFormat format)
{
    AdCard card;
    card.format = format;
    card.character = Engine::Random::Particles().Range(0, AdCardView::CHARACTERS);
    card.tip = Engine::Random::Particles().Range(0, AdCardView::TIPS);
    card.duration = format == AdFormat::Rewarded ? LocalAdNetwork::REWARDED_SECONDS : 0.0f;
    return card;
}

// Stands in when no view draws cards: CanShow is false, so loads fail with NO_VIEW. The empty
// bodies are still needed, because a banner calls ShowBanner without asking CanShow.
class NoCardView : public AdCardView {
public:
    bool CanShow() const override { return false; }
    void Open(const AdCard& /*card*/, std::function<void()> /*closePressed*/) override {}
    void SetRemaining(float /*seconds*/) override {}
    void Close() override {}
    void ShowBanner(const AdCard& /*card*/, BannerPlace /*place*/) override {}
    void HideBanner(AdFormat /*format*/) override {}
};

// What a full-screen advertisement shares with the events that it has posted, which may run after it is gone.
struct FullScreenState {
    AdFormat format = AdFormat::Interstitial;
    AdEvents events;
    // Set when a posted Load runs and cleared by Show, so each showing needs its own load.
    bool loaded = false;
    // Never goes back to false; closures test it when they run, not when they are posted.
    bool destroyed = false;
    // A handle and not a pointer, because the player's object destroys itself when the card
    // finishes.
    Engine::Handle<AdCardPlayer> player;
};

// The handler is looked up when the post runs, so one set after posting is still called, and a
// destroyed ad or an unset handler drops the event. The arguments are copied into the closure
// because the caller's are gone by then.
template <class Event, class... Args>
void PostEvent(const std::shared_ptr<FullScreenState>& state, Event AdEvents::*event, Args... args)
{
    Engine::MainThread::Post([state, event, args...] {
        if (!state->destroyed && state->events.*event)
            (state->events.*event)(args...);
    });
}

class LocalFullScreen : public FullScreenAd {
public:
    explicit LocalFullScreen(AdFormat format) : m_state(std::make_shared<FullScreenState>())
    {
        m_state->format = format;
    }
    ~LocalFullScreen() override { Destroy(); }

    void SetEvents(AdEvents events) override { m_state->events = std::move(events); }

    void Load() override
    {
        Engine::MainThread::Post([state = m_state] {
            if (state->destroyed)
                return;
            // The view is asked when the post runs, not when Load was called. A failure also
            // clears the result of an earlier load.
            state->loaded = LocalAdNetwork::CanShowCards();
            if (state->loaded && state->events.loaded)
                state->events.loaded("the game's own card");
            else if (!state->loaded && state->events.failedToLoad)
                state->events.failedToLoad(LocalAdNetwork::NO_VIEW);
        });
    }

    bool IsLoaded() const override { return m_state->loaded; }

    void Show() override
    {
        // A refused Show still answers, with failedToShow, so a caller waiting for the end of the
        // ad is not left hanging.
        if (!m_state->loaded || !Engine::World::Exists()) {
            PostEvent(m_state, &AdEvents::failedToShow, std::string("the card is not loaded"));
            return;
        }
        m_state->loaded = false;
        Engine::Object& object = Engine::Object::Create("AdCard");
        // The card has to outlive a scene change; otherwise its countdown and its closed event
        // would go with the old scene.
        object.KeepAcrossScenes();
        AdCardPlayer& player = object.AddComponent<AdCardPlayer>();
        m_state->player = player;
        // Posted before Play so that both are queued ahead of any reward or closing that the card
        // brings.
        PostEvent(m_state, &AdEvents::opening);
        PostEvent(m_state, &AdEvents::impression);
        // Both callbacks hold the state and not this ad, which may be deleted while the card is
        // still on screen.
        player.Play(DrawCard(m_state->format), {[state = m_state] { PostEvent(state, &AdEvents::rewardEarned); },
                                                [state = m_state] { PostEvent(state, &AdEvents::closed); }});
    }

    void Destroy() override
    {
        if (m_state->destroyed)
            return;
        // Stopping the player below raises its closed outcome, but the posted event finds this
        // flag set and is dropped. A destroyed ad therefore reports nothing more, not even events
        // already queued.
        m_state->destroyed = true;
        if (AdCardPlayer* player = m_state->player.Get())
            player->Stop();
    }

private:
    std::shared_ptr<FullScreenState> m_state;
};

class LocalBanner : public BannerAd {
public:
    LocalBanner(AdFormat format, BannerPlace place)
        : m_card(DrawCard(format)), m_place(place), m_alive(std::make_shared<bool>(true))
    {
    }
    ~LocalBanner() override { Destroy(); }

    // Each call makes a new shared set, and Load captures the set of that moment. Events must
    // therefore be set before Load: with none set the result is dropped, and a set given later
    // does not receive it.
    void SetEvents(AdEvents events) override { m_events = std::make_shared<AdEvents>(std::move(events)); }
    void Load() override
    {
        // Destroy resets m_alive, which expires this weak pointer and silences a load still in the
        // queue.
        Engine::MainThread::Post([alive = std::weak_ptr<bool>(m_alive), events = m_events] {
            if (alive.expired() || !events)
                return;
            if (LocalAdNetwork::CanShowCards()) {
                if (events->loaded)
                    events->loaded("the game's own card");
            } else if (events->failedToLoad) {
                events->failedToLoad(LocalAdNetwork::NO_VIEW);
            }
        });
    }
    void SetPlace(BannerPlace place) override
    {
        // A hidden banner just remembers the place for its next Show; a visible one is drawn again
        // there with the same card.
        m_place = place;
        if (m_visible)
            AdCardView::Current().ShowBanner(m_card, m_place);
    }
    void Show() override
    {
        m_visible = true;
        AdCardView::Current().ShowBanner(m_card, m_place);
    }
    void Hide() override
    {
        // The view is told only the format, so a banner that is not showing must not call it: it
        // could take down another one of the same format.
        if (m_visible)
            AdCardView::Current().HideBanner(m_card.format);
        m_visible = false;
    }
    void Destroy() override
    {
        Hide();
        m_alive.reset();
    }

private:
    AdCard m_card;
    BannerPlace m_place;
    bool m_visible = false;
    std::shared_ptr<AdEvents> m_events;
    std::shared_ptr<bool> m_alive;
};

class LocalNative : public NativeAd {
public:
    // Picture and icon share the character's number, title and body the tip's: character 3 with
    // tip 2 gives ad_card_3, ad_icon_3, ad_tip_title_2 and ad_tip_2. The texts are looked up once
    // here, so an existing ad keeps them if the language changes.
    LocalNative()
    {
        const AdCard card = DrawCard(AdFormat::Native);
        m_images.push_back({fmt::format("ad_card_{}", card.character), 1200, 628});
        m_icon = AdImage{fmt::format("ad_icon_{}", card.character), 128, 128};
        ServiceScreens& screens = ServiceScreens::Current();
        m_headline = screens.Text(fmt::format("ad_tip_title_{}", card.tip));
        m_body = screens.Text(fmt::format("ad_tip_{}", card.tip));
        m_callToAction = screens.Text("ad_call_to_action");
    }

    const std::vector<AdImage>& Images() const override { return m_images; }
    std::optional<AdImage> Icon() const override { return m_icon; }
    // The mark says "placeholder": these cards are the game's own, not another company's.
    AdImage AdChoicesLogo() const override { return {"ad_placeholder_mark", 64, 64}; }
    std::string Headline() const override { return m_headline; }
    std::string Body() const override { return m_body; }
    std::string CallToAction() const override { return m_callToAction; }
    void RegisterViews(std::vector<std::string> parts) override { m_parts = std::move(parts); }
    void Destroy() override { m_parts.clear(); }

private:
    std::vector<AdImage> m_images;
    std::optional<AdImage> m_icon;
    std::string m_headline;
    std::string m_body;
    std::string m_callToAction;
    std::vector<std::string> m_parts;
};

} // namespace

bool LocalAdNetwork::CanShowCards()
{
    return AdCardView::Current().CanShow();
}

void LocalAdNetwork::SetConsent(std::string /*key*/, bool /*granted*/) {}

void LocalAdNetwork::SetRequestConfiguration(bool /*childDirected*/, bool /*underAgeOfConsent*/,
                                             std::vector<std::string> /*testDevices*/)
{
    // The game's own cards target nobody and track nothing, whatever a request asks.
}

void LocalAdNetwork::Start(std::function<void(std::vector<AdapterStatus>)> completed)
{
    Engine::MainThread::Post([completed = std::move(completed)] {
        completed({{"LocalCards", CanShowCards() ? AdapterStatus::State::Ready : AdapterStatus::State::NotReady}});
    });
}

std::unique_ptr<FullScreenAd> LocalAdNetwork::CreateInterstitial(std::string /*unit*/)
{
    return std::make_unique<LocalFullScreen>(AdFormat::Interstitial);
}

std::unique_ptr<FullScreenAd> LocalAdNetwork::CreateRewarded(std::string /*unit*/)
{
    return std::make_unique<LocalFullScreen>(AdFormat::Rewarded);
}

void LocalAdNetwork::LoadAppOpen(std::string /*unit*/,
                                 std::function<void(std::unique_ptr<FullScreenAd>, std::string error)> answer)
{
    Engine::MainThread::Post([answer = std::move(answer)] {
        if (!CanShowCards())
            return answer(nullptr, NO_VIEW);
        auto ad = std::make_unique<LocalFullScreen>(AdFormat::AppOpen);
        // An app-open card is ready as it is handed over.
        ad->Load();
        // Load has only posted its work, so events that the answer attaches are in time for the
        // loaded event, and IsLoaded turns true when that post runs.
        answer(std::move(ad), {});
    });
}

std::unique_ptr<BannerAd> LocalAdNetwork::CreateBanner(std::string /*unit*/, AdFormat format, BannerPlace place)
{
    return std::make_unique<LocalBanner>(format, place);
}

void LocalAdNetwork::LoadNative(std::string /*unit*/,
                                std::function<void(std::unique_ptr<NativeAd>, std::string error)> answer)
{
    Engine::MainThread::Post([answer = std::move(answer)] {
        if (!CanShowCards())
            return answer(nullptr, NO_VIEW);
        answer(std::make_unique<LocalNative>(), {});
    });
}

std::string AdNetwork::TestUnit(AdFormat format, bool ios)
{
    // Indexed by the numeric value of AdFormat, so the order and length must follow that enum.
    // Value 3 with ios set gives local-test/ios/rewarded.
    static constexpr const char* NAMES[] = {"banner", "banner", "interstitial", "rewarded", "native", "appopen"};
    return fmt::format("local-test/{}/{}", ios ? "ios" : "android", NAMES[static_cast<int>(format)]);
}

std::unique_ptr<AdNetwork> AdNetwork::MakeDefault()
{
    return std::make_unique<LocalAdNetwork>();
}

std::unique_ptr<AdCardView> AdCardView::MakeDefault()
{
    return std::make_unique<NoCardView>();
}

// Meant for one card per player, as m_finished is never reset. The outcome is stored before the
// view opens, so a close that arrives at once already finds its callbacks.
void AdCardPlayer::Play(AdCard card, Outcome outcome)
{
    m_outcome = std::move(outcome);
    // The view may keep this callback longer than the player lives; the handle then tests false
    // and the press does nothing.
    AdCardView::Current().Open(card, [self = Engine::Handle<AdCardPlayer>(*this)] {
        if (self)
            self->Stop();
    });
    StartRoutine(Playing(card));
}

Engine::Routine AdCardPlayer::Playing(AdCard card)
{
    if (card.duration <= 0)
        co_return;
    // Real time: a rewarded card runs its length even while the game's time is slowed or stopped.
    for (float left = card.duration; left > 0; left -= Engine::Time::UnscaledDeltaTime()) {
        // With a duration of 5 and frames of 0.5 seconds this shows 5.0, 4.5 and so on down to
        // 0.5, and the reward follows after the tenth frame.
        AdCardView::Current().SetRemaining(left);
        co_await Engine::NextFrame();
    }
    // The loop ends at or below zero without showing it, so the final 0 is set here.
    AdCardView::Current().SetRemaining(0);
    // The only place that pays. Finish stops the routines, so a card closed early never gets here,
    // and paying before Finish queues the reward ahead of the closed event.
    if (m_outcome.rewardEarned)
        m_outcome.rewardEarned();
    Finish();
}

void AdCardPlayer::Stop()
{
    Finish();
}

void AdCardPlayer::Finish()
{
    // The countdown, the close button and the ad's Destroy can all lead here; the first one wins,
    // and closed is raised once. The flag is set before the view and the callback are called, so a
    // call back into Stop returns at once.
    if (m_finished)
        return;
    m_finished = true;
    StopAllRoutines();
    AdCardView::Current().Close();
    if (m_outcome.closed)
        m_outcome.closed();
    // Last, because this component belongs to the object being destroyed.
    Owner().Destroy();
}

} // namespace ZorvKel3
