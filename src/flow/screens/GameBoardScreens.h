#pragma once

// The game's answer to what the board opens: the mission notice, the reshuffle notice, the clear banner and the
// continue offer, each through its popup's opener.

#include "board/BoardScreens.h"

namespace ZorvKel3 {

class GameBoardScreens : public BoardScreens {
public:
    void OpenMissionBriefing(std::function<void()> onClosed) override;
    void OpenShuffling() override;
    void OpenLevelClear() override;
    void OpenContinue(ContinueType type, std::function<void(bool)> onAnswer) override;
    void OpenHowToPlay(const std::string& textId, bool top, bool withContinue, std::function<void()> onClosed,
                       std::function<void()> onSkip) override;
    void CloseHowToPlay() override;
};

} // namespace ZorvKel3
