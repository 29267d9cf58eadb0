#pragma once

// The sub-scene in which one level is played. It builds and starts the board behind the loading screen, sets the
// level's background, opens the result popups when the board reports a clear or a loss, and freezes play behind the
// system pause when the app comes back from the background.

#include "content/LevelData.h"
#include "framework/core/Subscene.h"

#include <string>
#include <vector>

namespace Engine {
class SpriteRenderer;
}

namespace ZorvKel3 {

class Playboard;
class UIPlay;

class PlaySubscene : public ZorvFrame::Subscene {
public:
    void OnActive(ZorvFrame::UI::UIArgs args) override;
    void OnInactive() override;
    void OnDestroyed() override;
    void OnAppPause(bool paused) override;

    void SetBoard(Playboard* board) { m_playBoard = board; }
    void SetBackgroundRenderer(Engine::SpriteRenderer* renderer) { m_backSpriteRender = renderer; }
    // One background sprite for each level, round again past the last.
    void SetBackgrounds(std::vector<std::string> sprites);

    void StartGame(LevelData::Mode mode);
    void SetBackground(int level);
    void OnLevelLoad();
    void OnLevelClear();
    void OnLevelFailed();
    void OnGuide() {}

    int CurLevel = 0;
    bool IsPlaying = false;
    // Whether the last start found its level; a level that cannot load sends the player back to the lobby.
    bool IsStarted() const { return m_started; }

private:
    void StopListening();
    Engine::Routine StartGameImpl(LevelData::Mode mode);
    void ReturnToLobbyWithNotice();

    Playboard* m_playBoard = nullptr;
    Engine::SpriteRenderer* m_backSpriteRender = nullptr;
    std::vector<std::string> m_backgroundSprites;
    LevelData::Mode m_mode = LevelData::Mode::Normal;
    UIPlay* m_hudPlay = nullptr;
    bool m_started = false;
};

} // namespace ZorvKel3
