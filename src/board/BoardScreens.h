#pragma once

// The popups that the board opens: the level's notice before play, the reshuffle notice, the level-clear banner, the
// continue offer, and the tutorial's words, item notices and moves guide. The screens live above the board, so the
// board knows them only through this interface; the game's screens implement it, and RecordingBoardScreens stands in
// for them in tests and headless play.

#include "content/LevelData.h"
#include "content/Rewards.h"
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

    // A tutorial step's words (a text id), at the top of the screen or at its foot. With its continue button,
    // `onClosed` runs once the player has closed it; its skip button calls `onSkip`. Without screens, one with a
    // continue button closes at once.
    virtual void OpenHowToPlay(const std::string& /*textId*/, bool /*top*/, bool withContinue,
                               std::function<void()> onClosed, std::function<void()> /*onSkip*/)
    {
        if (withContinue && onClosed)
            onClosed();
    }
    // Closes the how-to-play words, if they are open; `onClosed` does not run.
    virtual void CloseHowToPlay() {}
    // Tells that an item is unlocked and tops the player's stock of it up to `amount`; `onClosed` runs once closed.
    virtual void OpenItemUnlocked(ItemType /*item*/, int /*amount*/, std::function<void()> onClosed)
    {
        if (onClosed)
            onClosed();
    }
    // The beginners' notice on how moves are counted.
    virtual void OpenMovesGuide() {}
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

    void OpenHowToPlay(const std::string& textId, bool top, bool withContinue, std::function<void()> onClosed,
                       std::function<void()> onSkip) override
    {
        m_opened.emplace_back("HowToPlay:" + textId + (top ? ":top" : ":bottom"));
        m_howToPlayOpen = true;
        m_onSkip = std::move(onSkip);
        if (withContinue && onClosed) {
            m_howToPlayOpen = false;
            onClosed();
        }
    }
    void CloseHowToPlay() override
    {
        if (m_howToPlayOpen)
            m_opened.emplace_back("CloseHowToPlay");
        m_howToPlayOpen = false;
    }
    void OpenItemUnlocked(ItemType item, int amount, std::function<void()> onClosed) override
    {
        m_opened.emplace_back("ItemUnlocked:" + std::to_string(static_cast<int>(item)) + "x" + std::to_string(amount));
        if (onClosed)
            onClosed();
    }
    void OpenMovesGuide() override { m_opened.emplace_back("MovesGuide"); }
    // The player presses the skip button of the open how-to-play words.
    void SkipHowToPlay()
    {
        if (m_howToPlayOpen && m_onSkip) {
            const std::function<void()> skip = m_onSkip;
            skip();
        }
    }
    bool IsHowToPlayOpen() const { return m_howToPlayOpen; }

    // What was opened, in order; a closing is the layer's name after a '-'.
    const std::vector<std::string>& Opened() const { return m_opened; }
    // The kinds of the continue offers made, in order.
    const std::vector<ContinueType>& ContinueTypes() const { return m_continueTypes; }
    void SetAcceptContinue(bool accept) { m_acceptContinue = accept; }

private:
    std::vector<std::string> m_opened;
    std::vector<ContinueType> m_continueTypes;
    bool m_acceptContinue = false;
    bool m_howToPlayOpen = false;
    std::function<void()> m_onSkip;
};

} // namespace ZorvKel3
