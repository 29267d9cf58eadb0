#pragma once

// The popups that the board opens: the level's notice before play, the reshuffle notice, the level-clear banner and
// the continue offer. The screens live above the board, so the board knows them only through this interface; the
// game's screens implement it, and RecordingBoardScreens stands in for them in tests and headless play.

#include "content/ZorvKel3.h"

#include <functional>
#include <string>
#include <vector>

namespace ZorvKel3 {

enum class ContinueType : int { Moves = 0, MovesItem1 = 1, MovesItem2 = 2, Times = 3, TimesItem1 = 4, TimesItem2 = 5 };

class BoardScreens {
public:
    virtual ~BoardScreens() = default;

    // The level's notice (its missions, or the tutorial's first words); `onClosed` runs once it has closed.
    virtual void OpenMissionBriefing(std::function<void()> onClosed) = 0;
    // Says that the board has no move and is being shuffled; it closes itself.
    virtual void OpenShuffling() = 0;
    // The banner over the board when the goal is reached.
    virtual void OpenLevelClear() = 0;
    // Offers a continue after a lost level; `onAnswer` runs once, with true when the player takes it.
    virtual void OpenContinue(ContinueType type, std::function<void(bool)> onAnswer) = 0;
};

// Answers at once: notices close as soon as they open and every continue offer is declined. What was opened is
// kept, in order, for tests to read.
class RecordingBoardScreens : public BoardScreens {
public:
    void OpenMissionBriefing(std::function<void()> onClosed) override
    {
        m_opened.emplace_back("MissionBriefing");
        if (onClosed)
            onClosed();
    }
    void OpenShuffling() override { m_opened.emplace_back("Shuffling"); }
    void OpenLevelClear() override { m_opened.emplace_back("LevelClear"); }
    void OpenContinue(ContinueType /*type*/, std::function<void(bool)> onAnswer) override
    {
        m_opened.emplace_back("Continue");
        if (onAnswer)
            onAnswer(m_acceptContinue);
    }

    const std::vector<std::string>& Opened() const { return m_opened; }
    void SetAcceptContinue(bool accept) { m_acceptContinue = accept; }

private:
    std::vector<std::string> m_opened;
    bool m_acceptContinue = false;
};

} // namespace ZorvKel3
