/*
 * Shows one leaderboard at a time in the shared service list, starting with "Level" at each
 * opening. Both tabs lead to ShowBoard, which clears the rows, looks up the board's identifier in
 * PlatformService, and fetches scores and the player's name from the games backend.
 */
#include "flow/screens/services/UILeaderboards.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "framework/ui/UIManager.h"
#include "services/PlatformService.h"
#include "services/backends/GamesBackend.h"

namespace ZorvKel3 {

namespace {

const bool REGISTERED = Engine::RegisterNode<UILeaderboards>("UILeaderboards");

} // namespace

UILeaderboards* UILeaderboards::OPEN()
{
    if (!ZorvFrame::UI::UIManager::IsValidInstance())
        return nullptr;
    return ZorvFrame::UI::UIManager::Instance()->Open<UILeaderboards>(LAYER);
}

void UILeaderboards::Bind(Engine::Binder& binder)
{
    UIServiceList::Bind(binder);
    binder.Handler("OnLevelTab", &UILeaderboards::OnLevelTab);
    binder.Handler("OnArcadeTab", &UILeaderboards::OnArcadeTab);
}

void UILeaderboards::OnOpen()
{
    UIServiceList::OnOpen();
    ShowBoard("Level");
}

void UILeaderboards::OnLevelTab(bool on)
{
    // A call with false changes nothing, so the tab being left cannot overwrite the list of the
    // one chosen.
    if (on)
        ShowBoard("Level");
}

void UILeaderboards::OnArcadeTab(bool on)
{
    if (on)
        ShowBoard("Arcade");
}

void UILeaderboards::ShowBoard(const std::string& category)
{
    using ZorvFrame::PlatformService;
    ClearRows();
    const PlatformService::Leaderboard* board =
        PlatformService::IsValidInstance() ? PlatformService::Instance()->GetLeaderboard(category) : nullptr;
    // Stays empty without a service or a board, which ends in the empty line.
    std::vector<ScoreEntry> scores;
    if (board)
        scores = GamesBackend::Current().TopScores(board->Id(), SHOWN_SCORES);
    const std::string me = GamesBackend::Current().PlayerName();
    int rank = 0;
    for (const ScoreEntry& entry : scores) {
        ServiceRow* row = AddRow();
        if (!row)
            break;
        // Ranks follow the order the backend returns; two equal scores in first place get 1 and 2.
        row->SetRank(++rank);
        row->SetName(entry.player);
        row->SetScore(entry.score);
        // Matched by name alone, so every entry bearing the player's name is marked.
        row->SetMarked(entry.player == me);
    }
    ShowEmpty(scores.empty());
}

} // namespace ZorvKel3
