/*
 * Rebuilds the list of achievements each time the screen opens. Progress is not read from the
 * service: the player's stars are added up once and measured against each goal, while the
 * service's completed flag overrides that count and sets the tick.
 */
#include "flow/screens/services/UIAchievements.h"

#include "content/Player.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/TextFormat.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/UIManager.h"
#include "services/PlatformService.h"

#include <algorithm>

namespace ZorvKel3 {

namespace {

const bool REGISTERED = Engine::RegisterNode<UIAchievements>("UIAchievements");

// The achievements count the stars won over all levels.
int WonStars()
{
    int stars = 0;
    // Levels count from 1 and the last one is included; with no levels the sum stays 0.
    for (int level = 1; level <= Player::LastLevel(); ++level)
        stars += Player::GetClearStars(level);
    return stars;
}

} // namespace

UIAchievements* UIAchievements::OPEN()
{
    if (!ZorvFrame::UI::UIManager::IsValidInstance())
        return nullptr;
    return ZorvFrame::UI::UIManager::Instance()->Open<UIAchievements>(LAYER);
}

void UIAchievements::OnOpen()
{
    UIServiceList::OnOpen();
    ClearRows();
    using ZorvFrame::PlatformService;
    using ZorvFrame::TextTable;
    // Stands in when there is no service, so no row is made and the empty line shows.
    const std::vector<PlatformService::Achievement> none;
    const auto& achievements = PlatformService::IsValidInstance() ? PlatformService::Instance()->Achievements() : none;
    const int stars = WonStars();
    for (const PlatformService::Achievement& achievement : achievements) {
        ServiceRow* row = AddRow();
        if (!row)
            break;
        // A goal of at least 1 keeps the division below valid. With a goal of 50, 30 stars give a
        // gauge of 0.6 and "30 / 50"; 80 stars are capped to a full "50 / 50".
        const int goal = std::max(achievement.m_goalPoint, 1);
        const int reached = achievement.IsCompleted ? goal : std::min(stars, goal);
        row->SetName(TextTable::FormattedLocalize("achievement_" + achievement.m_name, goal));
        row->SetProgress(static_cast<float>(reached) / static_cast<float>(goal),
                         Engine::FormatComposite("{0:n0} / {1:n0}", reached, goal));
        row->SetMarked(achievement.IsCompleted);
    }
    ShowEmpty(achievements.empty());
}

} // namespace ZorvKel3
