/*
 * Implements the popups that interrupt a level: two kinds of pause, two notices that time
 * themselves out, the paid offer to continue, and the quit question. Each sets up its state again
 * in its open step, because a layer may be shown more than once. Those that affect play report
 * outward: the pause switches to the lobby, and the continue offer answers through a callback
 * given by its opener. Both guard against acting twice while they close.
 */
#include "flow/screens/UIPlayPopups.h"

#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "content/Player.h"
#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Time.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "flow/scenes/LobbySubscene.h"
#include "flow/scenes/MainScene.h"
#include "framework/core/Options.h"
#include "framework/core/Scene.h"
#include "framework/sound/SoundManager.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/UIManager.h"
#include "services/ADManager.h"

namespace ZorvKel3 {

using ZorvFrame::Options;
using ZorvFrame::TextTable;
using ZorvFrame::Sound::SoundManager;
using ZorvFrame::UI::UIManager;

namespace {

// The chain stops at the first registration that returns false, and the types after it would then
// stay unregistered.
const bool REGISTERED =
    Engine::RegisterNode<UIPause>("UIPause") && Engine::RegisterNode<UISystemPause>("UISystemPause") &&
    Engine::RegisterNode<UIShuffling>("UIShuffling") && Engine::RegisterNode<UILevelClear>("UILevelClear") &&
    Engine::RegisterNode<UIContinue>("UIContinue") && Engine::RegisterNode<UIQuit>("UIQuit");

// How long the self-closing notices stay, in real seconds.
constexpr float SHUFFLING_SHOWN = 1.3f;
constexpr float LEVEL_CLEAR_SHOWN = 1.6f;

// Takes a pointer to a member, so the sound is looked up in the settings at the moment of playing;
// without settings it stays silent.
void PlaySfx(ZorvFrame::Sound::Sfx ContentsSetting::*sfx)
{
    if (ContentsSetting* contents = ContentsSetting::Instance())
        SoundManager::Play(contents->*sfx);
}

ZorvFrame::Ads::ADManager* Ads()
{
    return ZorvFrame::Ads::ADManager::IsValidInstance() ? ZorvFrame::Ads::ADManager::Instance() : nullptr;
}

} // namespace

void UIPause::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Ref("soundToggle", m_soundToggle);
    binder.Ref("musicToggle", m_musicToggle);
    binder.Ref("vibrationToggle", m_vibrationToggle);
    binder.Handler("OnSoundToggle", &UIPause::OnSoundToggle);
    binder.Handler("OnMusicToggle", &UIPause::OnMusicToggle);
    binder.Handler("OnVibrationToggle", &UIPause::OnVibrationToggle);
    binder.Handler("OnHome", &UIPause::OnHome);
    binder.Handler("OnRetry", &UIPause::OnRetry);
}

void UIPause::OnOpen()
{
    UILayer::OnOpen();
    PlaySfx(&ContentsSetting::m_sfxUIPaused);
    // A switch that is on means the feature is off.
    m_soundToggle->SetIsOn(!Options::SoundOn(), false);
    m_musicToggle->SetIsOn(!Options::MusicOn(), false);
    m_vibrationToggle->SetIsOn(!Options::Vibration(), false);
    // Closing counts as a return to play unless Leave clears this, so it is set again on each
    // opening.
    IsContinue = true;
    if (auto* ads = Ads())
        ads->HideBanner();
}

void UIPause::OnSoundToggle(bool isOn)
{
    Options::SetSoundOn(!isOn);
    OnApplyOption();
}

void UIPause::OnMusicToggle(bool isOn)
{
    Options::SetMusicOn(!isOn);
    OnApplyOption();
}

void UIPause::OnVibrationToggle(bool isOn)
{
    Options::SetVibration(!isOn);
    OnApplyOption();
}

// Runs after the option is stored, so listeners to the broadcast read the new value.
void UIPause::OnApplyOption()
{
    EventMessenger::Broadcast(Message::UpdateSettings);
}

// Brings back the banner hidden on opening, but only when play goes on. The guard keeps a second
// call during the closing from showing it again.
void UIPause::Close()
{
    if (IsClosing)
        return;
    if (IsContinue) {
        if (auto* ads = Ads())
            ads->ShowBanner();
    }
    UILayer::Close();
}

// Leaves play for the lobby in the given mode. Replay becomes Retry when the board holds an arcade
// level; other modes pass unchanged, as does Replay when there is no board.
void UIPause::Leave(int lobbyMode)
{
    if (IsClosing)
        return;
    // Must precede Close, which would otherwise show the play banner on the way to the lobby.
    IsContinue = false;
    Close();
    // An arcade game is retried from the arcade's own popup, not from a normal level's briefing.
    LobbyMode mode = static_cast<LobbyMode>(lobbyMode);
    const Playboard* board = Playboard::Instance();
    if (mode == LobbyMode::Replay && board && board->LevelMode() == LevelData::Mode::Arcade)
        mode = LobbyMode::Retry;
    if (ZorvFrame::SubsceneManager::IsValidInstance())
        ZorvFrame::SubsceneManager::Instance()->Activate("lobby", 0.25f, {mode});
    if (MainScene* main = MainScene::Instance())
        main->ShowInterstitial(true);
}

void UIPause::OnHome()
{
    Leave(static_cast<int>(LobbyMode::GiveUp));
}

void UIPause::OnRetry()
{
    Leave(static_cast<int>(LobbyMode::Replay));
}

void UISystemPause::OnOpen()
{
    UILayer::OnOpen();
    PlaySfx(&ContentsSetting::m_sfxUIPaused);
    // The previous scale is kept instead of assuming 1, so a game already slowed or stopped
    // resumes as it was. Each opening needs its own close: a second OnOpen in between would save
    // the 0 set here.
    BefTimeScale = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0);
}

void UISystemPause::OnClose()
{
    Engine::Time::SetTimeScale(BefTimeScale);
    UILayer::OnClose();
}

// Remembers the layer in a handle so that CLOSE can find it without a pointer from the caller. A
// failed opening clears the handle and returns null.
UIShuffling* UIShuffling::OPEN()
{
    UIShuffling* layer = UIManager::IsValidInstance() ? UIManager::Instance()->Open<UIShuffling>("Shuffling") : nullptr;
    s_instance = layer ? Engine::Handle<UIShuffling>(*layer) : Engine::Handle<UIShuffling>();
    return layer;
}

// Does nothing when no notice is open or the layer has already been destroyed, as the handle then
// yields null.
void UIShuffling::CLOSE()
{
    if (UIShuffling* layer = s_instance.Get())
        layer->Close();
    s_instance = {};
}

void UIShuffling::OnOpen()
{
    UILayer::OnOpen();
    m_shownFor = 0;
    PlaySfx(&ContentsSetting::m_sfxUIShuffle);
}

void UIShuffling::OnFrame()
{
    // Unscaled time keeps the notice counting even while the time scale is 0.
    m_shownFor += Engine::Time::UnscaledDeltaTime();
    if (!IsClosing && m_shownFor >= SHUFFLING_SHOWN)
        CLOSE();
}

void UILevelClear::OnOpen()
{
    UILayer::OnOpen();
    m_shownFor = 0;
    PlaySfx(&ContentsSetting::m_sfxUILevelClear);
}

void UILevelClear::OnFrame()
{
    m_shownFor += Engine::Time::UnscaledDeltaTime();
    if (!IsClosing && m_shownFor >= LEVEL_CLEAR_SHOWN)
        Close();
}

void UIContinue::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Ref("reasonText", m_reasonText);
    binder.Ref("costText", m_costText);
    binder.Ref("continueButton", m_continueButton);
    binder.Handler("OnContinue", &UIContinue::OnContinue);
    binder.Handler("OnGiveUp", &UIContinue::OnGiveUp);
}

// The opener gets its answer even if the popup cannot be shown: it is then told false at once. The
// callback is stored after Open returns, so nothing that runs during the opening can answer
// through it.
UIContinue* UIContinue::OPEN(ContinueType type, int offer, std::function<void(bool)> onAnswer)
{
    auto* layer =
        UIManager::IsValidInstance() ? UIManager::Instance()->Open<UIContinue>("Continue", {type, offer}) : nullptr;
    if (layer)
        layer->m_onAnswer = std::move(onAnswer);
    else if (onAnswer)
        onAnswer(false);
    return layer;
}

void UIContinue::OnOpen()
{
    UILayer::OnOpen();
    m_answered = false;
    const auto type = Argument<ContinueType>(0, ContinueType::Moves);
    const int offer = std::max(1, Argument<int>(1, 1));
    const ContentsSetting* contents = ContentsSetting::Instance();
    // The price rises with each offer: with a base of 100 and a step of 50, offer 1 costs 100 and
    // offer 3 costs 100 + 2 * 50 = 200. Offers below 1 count as 1, and 100 is charged when there
    // are no settings.
    m_cost = contents ? contents->m_continueDefCost + (offer - 1) * contents->m_continueIncCost : 100;
    // Relies on the order of the enum: Times and whatever follows it use the time text, those
    // before it the moves text.
    const bool times = type >= ContinueType::Times;
    m_reasonText->SetText(TextTable::FormattedLocalize(times ? "continue_times" : "continue_moves", EXTRA_MOVES));
    m_costText->SetText(Engine::FormatComposite("{0:n0}", m_cost));
    m_continueButton->SetInteractable(Player::GamePoints() >= m_cost || Player::IsFreeMode());
}

void UIContinue::Answer(bool accept)
{
    // A second press while the layer closes changes nothing: one choice, one charge.
    if (m_answered)
        return;
    m_answered = true;
    // The callback is moved out before it runs, so one that opens the popup again can store a new
    // callback without having it cleared here.
    std::function<void(bool)> onAnswer = std::move(m_onAnswer);
    m_onAnswer = {};
    // Calls the base directly, because this class's own Close leads back to Answer, which would
    // return early and leave the layer open.
    UILayer::Close();
    if (onAnswer)
        onAnswer(accept);
}

void UIContinue::OnContinue()
{
    if (m_answered || IsClosing)
        return;
    // Free mode skips the charge altogether. If the points cannot be taken, the popup stays open
    // with the button disabled, so the player can still give up.
    if (!Player::IsFreeMode() && !Player::ConsumeGamePoint(m_cost)) {
        m_continueButton->SetInteractable(false);
        return;
    }
    Player::Save();
    EventMessenger::Broadcast(Message::UpdateAssets);
    // The board adds the moves of the continue it was offered.
    Answer(true);
}

void UIContinue::OnGiveUp()
{
    Answer(false);
}

// Routes other ways of closing through Answer, so the opener hears of them too; once an answer has
// been given, this does nothing.
void UIContinue::Close()
{
    // The back key and the cross give up.
    Answer(false);
}

void UIQuit::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Handler("OnQuit", &UIQuit::OnQuit);
}

void UIQuit::OnQuit()
{
    ZorvFrame::Scene::Quit();
}

} // namespace ZorvKel3
