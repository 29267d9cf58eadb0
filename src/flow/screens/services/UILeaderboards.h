#pragma once

// The leaderboard screen of the games service on this machine ("Leaderboards"): the best scores of the "Level"
// and "Arcade" leaderboards, a tab for each, with the player's own row marked.

#include "flow/screens/services/UIServiceList.h"

#include <string>

namespace ZorvKel3 {

class UILeaderboards : public UIServiceList {
public:
    static constexpr const char* LAYER = "Leaderboards";
    static constexpr int SHOWN_SCORES = 50;
    static UILeaderboards* OPEN();

    void Bind(Engine::Binder& binder) override;
    void OnOpen() override;

    void OnLevelTab(bool on);
    void OnArcadeTab(bool on);

private:
    void ShowBoard(const std::string& category);
};

} // namespace ZorvKel3
