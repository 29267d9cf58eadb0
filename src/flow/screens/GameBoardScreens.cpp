/*
 * Turns the board's requests into popups and hands each popup the callbacks it should run. Where a
 * popup fails to open, the briefing and the tutorial's continue run their callback directly, so
 * the board is not left waiting for an answer.
 */
#include "flow/screens/GameBoardScreens.h"

#include "board/Playboard.h"
#include "flow/screens/UIHowToPlay.h"
#include "flow/screens/UIMission.h"
#include "flow/screens/UIPlayPopups.h"
#include "framework/ui/UIManager.h"

namespace ZorvKel3 {

// Without a board or a notice, onClosed runs before this method returns; callers must allow for
// that.
void GameBoardScreens::OpenMissionBriefing(std::function<void()> onClosed)
{
    const Playboard* board = Playboard::Instance();
    UIMissionNoti* notice = board ? UIMissionNoti::OPEN(board->LevelData(), board->CurLevel()) : nullptr;
    if (!notice) {
        if (onClosed)
            onClosed();
        return;
    }
    notice->OnClosedCallback = std::move(onClosed);
}

void GameBoardScreens::OpenShuffling()
{
    UIShuffling::OPEN();
}

void GameBoardScreens::OpenLevelClear()
{
    if (ZorvFrame::UI::UIManager::IsValidInstance())
        ZorvFrame::UI::UIManager::Instance()->Open("LevelClear");
}

void GameBoardScreens::OpenContinue(ContinueType type, std::function<void(bool)> onAnswer)
{
    const Playboard* board = Playboard::Instance();
    // With no board the count passed on is 1.
    UIContinue::OPEN(type, board ? board->Countine() : 1, std::move(onAnswer));
}

void GameBoardScreens::OpenHowToPlay(const std::string& textId, bool top, bool withContinue,
                                     std::function<void()> onClosed, std::function<void()> onSkip)
{
    UIHowToPlay* words = UIHowToPlay::OPEN(textId, top, withContinue);
    // A step without a continue button does not use onClosed at all, whether or not the layer
    // opens.
    if (!words) {
        if (withContinue && onClosed)
            onClosed();
        return;
    }
    if (withContinue)
        words->OnClosedCallback = std::move(onClosed);
    // Skipping is attached in both cases, since it does not depend on the continue button.
    words->OnSkipCallback = std::move(onSkip);
}

void GameBoardScreens::CloseHowToPlay()
{
    UIHowToPlay::CLOSE();
}

} // namespace ZorvKel3
