/*
 * Supplies the default ServiceScreens, which draws nothing but still localises texts.
 */
#include "services/ServiceScreens.h"

#include "framework/core/Log.h"
#include "framework/tables/TextTable.h"

namespace ZorvKel3 {

namespace {

class NoScreens : public ServiceScreens {
public:
    void ShowProgress(bool /*show*/) override {}
    void OpenNotice(std::string_view textId) override { Missing("notice", textId); }
    void OpenToast(std::string_view textId) override { Missing("toast", textId); }
    std::string Text(std::string_view textId) override { return TextTable::Localize(textId); }
    // The comma operator logs first and then yields false, telling the caller that no screen
    // opened.
    bool OpenLeaderboards() override { return Missing("leaderboards", {}), false; }
    bool OpenAchievements() override { return Missing("achievements", {}), false; }

private:
    void Missing(std::string_view what, std::string_view textId)
    {
        // One flag serves notices, toasts and both service screens, so after a missing notice a
        // missing toast is no longer logged.
        if (!m_warned)
            Log::Warning(fmt::format("No screens for the services: the {} {} is not shown.", what, textId));
        m_warned = true;
    }
    bool m_warned = false;
};

} // namespace

std::unique_ptr<ServiceScreens> ServiceScreens::MakeDefault()
{
    return std::make_unique<NoScreens>();
}

} // namespace ZorvKel3
