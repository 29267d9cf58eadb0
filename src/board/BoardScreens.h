#pragma once

// The popups that the board opens: the level's notice before play, the reshuffle notice, the level-clear banner and
// the continue offer. The screens live above the board, so the board knows them only through this interface; the
// game's screens implement it, and RecordingBoardScreens stands in for them in tests and headless play.

#include "content/LevelData.h"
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
    // The arcade mode's notice in place of the missions; a screen set without one shows the level's notice.
    virtual void OpenArcadeNotice(std::function<void()> onClosed) { OpenMissionBriefing(std::move(onClosed)); }
    // Says that the board has no move and is being shuffled, until the board closes it.
    virtual void OpenShuffling() = 0;
    virtual void CloseShuffling() {}
    // The banner over the board when the goal is reached, until the board closes it.
    virtual void OpenLevelClear() = 0;
    virtual void CloseLevelClear() {}
    // Offers a continue after a lost level; `onAnswer` runs once, with true when the player takes it.
    virtual void OpenContinue(ContinueType type, std::function<void(bool)> onAnswer) = 0;
    // The continue offer as the board makes it: the level, the kind of offer and how many offers this level has
    // made, this one included. Exactly one of the two answers runs: the continue taken, with the kind that it turned
    // out to be and the moves that it gives, or giving up. A screen set that answers only yes or no gives the paid
    // amount of the content settings.
    virtual void OfferContinue(LevelData::Mode mode, int level, ContinueType type, int count,
                               std::function<void(ContinueType, int)> onContinue, std::function<void()> onGiveUp)
    {
        (void)mode;
        (void)level;
        (void)count;
        OpenContinue(type, [type, onContinue = std::move(onContinue), onGiveUp = std::move(onGiveUp)](bool accept) {
            if (accept && onContinue)
                onContinue(type, PAID_CONTINUE_MOVES);
            else if (!accept && onGiveUp)
                onGiveUp();
        });
    }

    // The moves of a paid continue, as the content settings give them by default.
    static constexpr int PAID_CONTINUE_MOVES = 5;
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
    void OpenArcadeNotice(std::function<void()> onClosed) override
    {
        m_opened.emplace_back("ArcadeNoti");
        if (onClosed)
            onClosed();
    }
    void OpenShuffling() override { m_opened.emplace_back("Shuffling"); }
    void CloseShuffling() override { m_opened.emplace_back("-Shuffling"); }
    void OpenLevelClear() override { m_opened.emplace_back("LevelClear"); }
    void CloseLevelClear() override { m_opened.emplace_back("-LevelClear"); }
    void OpenContinue(ContinueType type, std::function<void(bool)> onAnswer) override
    {
        m_opened.emplace_back("Continue");
        m_continueTypes.push_back(type);
        if (onAnswer)
            onAnswer(m_acceptContinue);
    }

    // What was opened, in order; a closing is the layer's name after a '-'.
    const std::vector<std::string>& Opened() const { return m_opened; }
    // The kinds of the continue offers made, in order.
    const std::vector<ContinueType>& ContinueTypes() const { return m_continueTypes; }
    void SetAcceptContinue(bool accept) { m_acceptContinue = accept; }

private:
    std::vector<std::string> m_opened;
    std::vector<ContinueType> m_continueTypes;
    bool m_acceptContinue = false;
};

} // namespace ZorvKel3
