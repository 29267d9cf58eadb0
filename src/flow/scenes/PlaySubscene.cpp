/*
 * Drives one level from loading to result. OnActive reads the level and mode from its arguments
 * and starts a routine that prepares the board behind the loading screen, then broadcasts
 * LevelLoad; the listeners registered here take over from that message. Later clear and failure
 * messages end play and open the matching result popup. IsPlaying ties the steps together: it is
 * set when the level has loaded, cleared on a result or on leaving, and decides whether a return
 * to the app opens the pause.
 */
#include "flow/scenes/PlaySubscene.h"

#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "content/LevelManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "flow/scenes/LobbySubscene.h"
#include "flow/screens/UILevelResult.h"
#include "flow/screens/UILoading.h"
#include "flow/screens/UIPlay.h"
#include "framework/core/Log.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "pieces/elements/Element.h"
#include "services/ADManager.h"
#include "services/AnalyticsManagecr.h"

namespace ZorvKel3 {

using ZorvFrame::Log;
using ZorvFrame::UI::UIManager;

namespace {

const bool REGISTERED = Engine::RegisterComponent<PlaySubscene>("PlaySubscene");

// The loading screen stays at least this long, so that it never flickers.
constexpr double LOADING_SHOWN_AT_LEAST = 1.5;

void PlayBridge(const Engine::AudioClip* clip)
{
    if (ZorvFrame::Sound::SoundManager::IsValidInstance())
        ZorvFrame::Sound::SoundManager::Instance()->PlayMusic(clip, 0.5f, false);
}

} // namespace

void PlaySubscene::SetBackgrounds(std::vector<std::string> sprites)
{
    m_backgroundSprites = std::move(sprites);
}

// The listeners are in place before StartGame, since the start routine announces the loaded level
// through the same messenger. The arguments are copied to the base class, not moved, because they
// are read again below.
void PlaySubscene::OnActive(ZorvFrame::UI::UIArgs args)
{
    Subscene::OnActive(args);
    EventMessenger::AddListener(Message::LevelLoad, Listener(this, &PlaySubscene::OnLevelLoad));
    EventMessenger::AddListener(Message::LevelClear, Listener(this, &PlaySubscene::OnLevelClear));
    EventMessenger::AddListener(Message::LevelFailed, Listener(this, &PlaySubscene::OnLevelFailed));
    EventMessenger::AddListener(Message::ActivateGuide, Listener(this, &PlaySubscene::OnGuide));
    EventMessenger::AddListener(Message::InactivateGuide, Listener(this, &PlaySubscene::OnGuide));
    // The pointer form of any_cast yields null for a value of another type, so a missing or
    // mistyped argument falls back to level 1, and to Normal mode below, instead of throwing.
    CurLevel = args.size() > 0 && std::any_cast<int>(&args[0]) ? std::any_cast<int>(args[0]) : 1;
    m_mode = args.size() > 1 && std::any_cast<LevelData::Mode>(&args[1]) ? std::any_cast<LevelData::Mode>(args[1])
                                                                         : LevelData::Mode::Normal;
    // Stays null if the HUD is of another type, so uses of it need a test.
    m_hudPlay = dynamic_cast<UIPlay*>(Hud());
    if (m_hudPlay)
        m_hudPlay->Subscene = this;
    StartGame(m_mode);
}

void PlaySubscene::OnDestroyed()
{
    StopListening();
    Subscene::OnDestroyed();
}

// Mirrors the registrations in OnActive one for one; a message added there has to be added here
// too. Both OnInactive and OnDestroyed call it, so neither way out leaves a listener pointing at
// this object.
void PlaySubscene::StopListening()
{
    EventMessenger::RemoveListener(Message::LevelLoad, Listener(this, &PlaySubscene::OnLevelLoad));
    EventMessenger::RemoveListener(Message::LevelClear, Listener(this, &PlaySubscene::OnLevelClear));
    EventMessenger::RemoveListener(Message::LevelFailed, Listener(this, &PlaySubscene::OnLevelFailed));
    EventMessenger::RemoveListener(Message::ActivateGuide, Listener(this, &PlaySubscene::OnGuide));
    EventMessenger::RemoveListener(Message::InactivateGuide, Listener(this, &PlaySubscene::OnGuide));
}

// Messages are cut off before the board is cleared, so nothing broadcast during the clearing can
// reach the handlers here.
void PlaySubscene::OnInactive()
{
    StopListening();
    IsPlaying = false;
    if (m_playBoard)
        m_playBoard->Clear();
    Subscene::OnInactive();
}

// m_started drops to false at once and rises again only when the routine has got the level
// running, so IsStarted is false during loading and after a failed start.
void PlaySubscene::StartGame(LevelData::Mode mode)
{
    if (m_backSpriteRender)
        m_backSpriteRender->SetColor(Engine::Color::WHITE);
    m_started = false;
    StartRoutine("StartGame", StartGameImpl(mode));
}

// Loads the level, lets the board build itself, and keeps the loading screen up for its minimum
// time. Both failures go through ReturnToLobbyWithNotice and end the routine before m_started is
// set or LevelLoad is broadcast.
Engine::Routine PlaySubscene::StartGameImpl(LevelData::Mode mode)
{
    // Taken before the loading screen opens, so the half-second wait below counts towards the
    // minimum.
    const double openedAt = Engine::Time::RealNow();
    UILoading::OPEN();
    co_await Engine::Seconds(0.5f);

    Elements::Element::ResetBurstCount();
    const LevelManager* levels = LevelManager::Instance();
    std::optional<LevelData> level = levels ? levels->LoadLevel(CurLevel, mode) : std::nullopt;
    // A missing board is treated like a missing level. OnLevelLoad uses the board without a test
    // of its own and relies on this one.
    if (!level || !m_playBoard) {
        Log::Error("The level " + std::to_string(CurLevel) + " could not be loaded.");
        ReturnToLobbyWithNotice();
        co_return;
    }
    // The level data is moved into the board; from here on it has to be read from the board, not
    // from the local variable.
    co_await m_playBoard->StartImpl(std::move(*level), CurLevel, mode);
    if (m_playBoard->IsStartFailed()) {
        Log::Error("The level " + std::to_string(CurLevel) + " found no move at its start.");
        ReturnToLobbyWithNotice();
        co_return;
    }

    // If loading took 0.9 seconds, the routine waits another 0.6; after 1.5 seconds or more it
    // goes straight on.
    const double shown = Engine::Time::RealNow() - openedAt;
    if (shown < LOADING_SHOWN_AT_LEAST)
        co_await Engine::RealSeconds(static_cast<float>(LOADING_SHOWN_AT_LEAST - shown));

    m_started = true;
    // Prepare must be set before the broadcast, because OnLevelLoad answers the message by moving
    // the board to Briefing. In the other order Prepare could overwrite that state.
    m_playBoard->SetState(PlayState::Prepare);
    EventMessenger::Broadcast(Message::LevelLoad);
    UILoading::CLOSE();
}

// A level that cannot be played sends the player back to the map with a word on why, instead of a blank board.
void PlaySubscene::ReturnToLobbyWithNotice()
{
    // The failing start never reaches the normal close at the end of StartGameImpl, so the loading
    // screen is closed here.
    UILoading::CLOSE();
    if (ZorvFrame::SubsceneManager::IsValidInstance())
        ZorvFrame::SubsceneManager::Instance()->Activate("lobby", 0, {LobbyMode::GiveUp});
    UIManager::MessageBox("noti", "level_load_failed");
}

// Play counts as running from this point, which also arms the pause in OnAppPause. Only levels in
// Normal mode are reported as started.
void PlaySubscene::OnLevelLoad()
{
    IsPlaying = true;
    SetBackground(m_playBoard->CurLevel());
    m_playBoard->SetState(PlayState::Briefing);
    if (m_playBoard->LevelMode() == LevelData::Mode::Normal)
        AnalyticsManagecr::LEVEL_START(m_playBoard->CurLevel());
}

void PlaySubscene::SetBackground(int level)
{
    if (m_backgroundSprites.empty() || !m_backSpriteRender)
        return;
    // Levels count from 1 and sprites from 0. With five sprites, level 1 takes index 0, level 5
    // index 4 and level 6 index 0 again; a level of 0 or less is held at index 0.
    const size_t index = static_cast<size_t>(std::max(0, level - 1)) % m_backgroundSprites.size();
    m_backSpriteRender->SetSprite(Engine::Sprites::Find(m_backgroundSprites[index]));
}

// IsPlaying is cleared first, so a return to the app while the result is showing does not open the
// system pause. Missing settings cost only the music; the popup opens regardless.
void PlaySubscene::OnLevelClear()
{
    IsPlaying = false;
    AnalyticsManagecr::LEVEL_CLEAR(m_playBoard->CurLevel());
    if (const ContentsSetting* contents = ContentsSetting::Instance())
        PlayBridge(contents->LevelClearAudioClip());
    UILevelResultClear::OPEN(m_playBoard->CurLevel(), m_playBoard->LevelData(), m_playBoard->GameScore(),
                             m_playBoard->Stars());
}

// Follows the same order as OnLevelClear, with the failure clip and popup.
void PlaySubscene::OnLevelFailed()
{
    IsPlaying = false;
    AnalyticsManagecr::LEVEL_FAILED(m_playBoard->CurLevel());
    if (const ContentsSetting* contents = ContentsSetting::Instance())
        PlayBridge(contents->LevelFailedAudioClip());
    UILevelResultFailed::OPEN(m_playBoard->CurLevel(), m_playBoard->LevelData(), m_playBoard->GameScore(),
                              m_playBoard->Stars());
}

void PlaySubscene::OnAppPause(bool paused)
{
    // The pause opens on the way back into the app, not on the way out, and only while a level is
    // being played.
    if (paused || !IsPlaying || !UIManager::IsValidInstance())
        return;
    auto* ads = ZorvFrame::Ads::ADManager::IsValidInstance() ? ZorvFrame::Ads::ADManager::Instance() : nullptr;
    // A full-screen advertisement can itself pause and resume the app, and that return must not
    // put a pause over the game.
    if (ads && ads->IsFullScreenAdvertising())
        return;
    UIManager* ui = UIManager::Instance();
    // Either pause screen already holds the game, so a second one is not stacked on top.
    if (!ui->IsOpen("SystemPause") && !ui->IsOpen("Pause"))
        ui->Open("SystemPause");
}

} // namespace ZorvKel3
