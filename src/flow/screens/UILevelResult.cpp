/*
 * Carries the outcome of a level from its result screen back to the lobby. OPEN passes level,
 * level data, score and stars as layer arguments, and OnOpen reads them back by position. Opening
 * locks the buttons, and a routine of the cleared or failed screen unlocks them once its display
 * has run. A button, the back key or auto play then settles an action in m_actionType before the
 * layer closes, and OnClose turns that action into a lobby mode and an interstitial request.
 */
#include "flow/screens/UILevelResult.h"

#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "flow/scenes/LobbySubscene.h"
#include "flow/scenes/MainScene.h"
#include "framework/core/Subscene.h"
#include "framework/sound/SoundManager.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/UIManager.h"
#include "services/ADManager.h"
#include "services/PlatformService.h"
#include "services/SystemConfigure.h"

namespace ZorvKel3 {

using Engine::Seconds;
using Engine::Tween;
using ZorvFrame::TextTable;
using ZorvFrame::Sound::SoundManager;
using ZorvFrame::UI::UIManager;

namespace {

// Registration is a side effect of initialising this constant. The second type is registered only
// if the first call returned true.
const bool REGISTERED = Engine::RegisterNode<UILevelResultClear>("UILevelResultClear") &&
                        Engine::RegisterNode<UILevelResultFailed>("UILevelResultFailed");

void Play(ZorvFrame::Sound::Sfx& sfx)
{
    SoundManager::Play(sfx);
}

void GoToLobby(ZorvFrame::UI::UIArgs args)
{
    if (ZorvFrame::SubsceneManager::IsValidInstance())
        ZorvFrame::SubsceneManager::Instance()->Activate("lobby", 0.25f, std::move(args));
}

} // namespace

void UIResult::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Ref("buttons", m_buttons);
    binder.Handler("OnHome", &UIResult::OnHome);
    binder.Handler("OnReplay", &UIResult::OnReplay);
}

// The buttons stay locked until ShowStars or Settling enables them, so a derived screen that
// starts no such routine would keep them dead.
void UIResult::OnOpen()
{
    UILayer::OnOpen();
    SetInteractable(false);
    if (ZorvFrame::Ads::ADManager::IsValidInstance())
        ZorvFrame::Ads::ADManager::Instance()->HideBanner();
}

void UIResult::SetInteractable(bool enable)
{
    for (Engine::Button* button : m_buttons)
        button->SetInteractable(enable);
}

// The first choice wins: once closing has begun, a later press can't replace the action that
// OnClose will read.
void UIResult::Close(ActionType actionType)
{
    if (IsClosing)
        return;
    m_actionType = actionType;
    UILayer::Close();
}

void UIResult::Close()
{
    // The back key and the cross keep the action chosen at opening.
    Close(m_actionType);
}

// Runs for every way of closing, so the lobby is told here and not in the button handlers. The
// action is copied first, so the switch doesn't depend on what the base class does while closing.
void UIResult::OnClose()
{
    const ActionType action = m_actionType;
    UILayer::OnClose();
    MainScene* main = MainScene::Instance();
    const int next = Player::CurrentLevel() + 1;
    switch (action) {
    case ActionType::Next:
        // Next and Home also hand over the number after the current level, so 8 when
        // CurrentLevel() is 7. The other modes carry no number.
        GoToLobby({LobbyMode::Next, next});
        // Next returns early because it passes false here, while the other actions share the call
        // with true below the switch.
        if (main)
            main->ShowInterstitial(false);
        return;
    case ActionType::GiveUp:
        GoToLobby({LobbyMode::GiveUp});
        break;
    case ActionType::Home:
        GoToLobby({LobbyMode::Stop, next});
        break;
    case ActionType::Replay:
        GoToLobby({LobbyMode::Replay});
        break;
    case ActionType::Retry:
        GoToLobby({LobbyMode::Retry});
        break;
    }
    if (main)
        main->ShowInterstitial(true);
}

void UILevelResult::Bind(Engine::Binder& binder)
{
    UIResult::Bind(binder);
    binder.Ref("levelText", m_levelText);
    // The false goes with a reference that may be absent, which is why OnOpen tests m_scoreText
    // but not m_levelText.
    binder.Ref("scoreText", m_scoreText, false);
}

void UILevelResult::OnOpen()
{
    UIResult::OnOpen();
    m_level = Argument<int>(0);
    m_score = Argument<int>(2);
    m_stars = Argument<int>(3);
    m_levelText->SetText(Engine::FormatComposite("{0} {1:n0}", TextTable::Localize("level"), m_level));
    if (m_scoreText)
        m_scoreText->SetText(Engine::FormatComposite("{0:n0}", m_score));
}

UILevelResultClear* UILevelResultClear::OPEN(int level, const LevelData& levelData, int score, int stars)
{
    if (!UIManager::IsValidInstance())
        return nullptr;
    // The order here is a contract with UILevelResult::OnOpen, which reads 0 as level, 2 as score
    // and 3 as stars. Moving an entry means changing those indexes too.
    return UIManager::Instance()->Open<UILevelResultClear>("LevelResultClear", {level, levelData, score, stars});
}

void UILevelResultClear::Bind(Engine::Binder& binder)
{
    UILevelResult::Bind(binder);
    binder.Ref("previousBadges", m_previousBadges);
    binder.Ref("thisTimeBadges", m_thisTimeBadges);
    binder.Handler("OnNextLevel", &UILevelResultClear::OnNextLevel);
}

void UILevelResultClear::OnOpen()
{
    UILevelResult::OnOpen();
    m_cleared = true;
    // Home is the default the back key falls back on when no button has chosen an action.
    m_actionType = ActionType::Home;
    Prepare();
    if (ContentsSetting* contents = ContentsSetting::Instance())
        Play(contents->m_voiceResult);
    StartRoutine("Stars", ShowStars());
}

// Compares the stored result with this run and then records it. The old record has to be read
// before StageClear, or the stars just earned would count as previous ones.
void UILevelResultClear::Prepare()
{
    m_previousInfo = Player::GetClearInfo(m_level).value_or(Player::Level(m_level));
    for (size_t index = 0; index < m_previousBadges.size(); ++index)
        m_previousBadges[index]->SetActive(static_cast<int>(index) < m_previousInfo.m_result);
    for (Engine::Object* star : m_thisTimeBadges)
        star->SetActive(false);
    // Tested before StageClear so that LastLevel() is still the value from before this clear.
    // Replaying level 5 with LastLevel() at 9 reports nothing.
    if (Player::LastLevel() < m_level && ZorvFrame::PlatformService::IsValidInstance())
        ZorvFrame::PlatformService::Instance()->ReportLeaderboard("Level", m_level);
    Player::StageClear(m_level, m_stars);
    Player::Save();
    const int result = Player::GetClearStars(m_level);
    // With 1 star on record before and 3 after, this gives 2. A record that hasn't grown gives 0,
    // and max keeps the count from going negative.
    m_additionalBadges = std::max(0, result - m_previousInfo.m_result);
}

Engine::Routine UILevelResultClear::ShowStars()
{
    m_closeByBackkey = false;
    co_await Seconds(0.5f);
    ContentsSetting* contents = ContentsSetting::Instance();
    // Bounded by the badges as well as the stars, so a template with fewer badges shows only what
    // it has.
    for (int index = 0; index < m_stars && index < static_cast<int>(m_thisTimeBadges.size()); ++index) {
        Engine::Object& star = *m_thisTimeBadges[static_cast<size_t>(index)];
        star.SetActive(true);
        star.SetLocalScale(0);
        star.SetLocalRotation(180);
        // The tween takes 0.5 s but the next star starts after 0.35 s, so neighbours overlap. With
        // three stars the buttons wake after 0.5 + 3 × 0.35 + 0.2 + 0.5 = 2.25 s.
        Tween(star).Scale(1, 0.5f).Ease(Engine::Ease::OutBack);
        Tween(star).LocalRotate(0, 0.5f);
        if (contents && static_cast<size_t>(index) < contents->m_sfxUIBadgeSpawn.size())
            Play(contents->m_sfxUIBadgeSpawn[static_cast<size_t>(index)]);
        co_await Seconds(0.35f);
    }
    co_await Seconds(0.2f);
    EventMessenger::Broadcast(Message::UpdateAssets);
    co_await Seconds(0.5f);
    SetInteractable(true);
    if (ZorvFrame::SystemConfigure::IsValidInstance() && ZorvFrame::SystemConfigure::Instance()->IsAutoPlay()) {
        // Auto play leaves before the back key is restored, as the screen is already closing.
        Close(ActionType::Next);
        co_return;
    }
    m_closeByBackkey = true;
}

UILevelResultFailed* UILevelResultFailed::OPEN(int level, const LevelData& levelData, int score, int stars)
{
    if (!UIManager::IsValidInstance())
        return nullptr;
    return UIManager::Instance()->Open<UILevelResultFailed>("LevelResultFailed", {level, levelData, score, stars});
}

void UILevelResultFailed::OnOpen()
{
    UILevelResult::OnOpen();
    m_cleared = false;
    m_actionType = ActionType::GiveUp;
    if (ContentsSetting* contents = ContentsSetting::Instance())
        Play(contents->m_voiceLevelFailed);
    StartRoutine("Settling", Settling());
}

// Holds buttons and back key for a second, so that a tap left over from play doesn't dismiss the
// screen at once.
Engine::Routine UILevelResultFailed::Settling()
{
    m_closeByBackkey = false;
    co_await Seconds(1);
    SetInteractable(true);
    m_closeByBackkey = true;
}

} // namespace ZorvKel3
