#pragma once

// What the platform services need of the screens: the busy indicator, the one-line notice and the toast, localised
// texts, and the games service's own leaderboard and achievement screens. The flow layer puts its implementation in
// place with the UI manager; until it does, the default reads texts from the text table, shows nothing, and says so
// once in the log, so no service believes that the player saw something that was not drawn.

#include "content/ZorvKel3.h"
#include "engine/platform/Current.h"

#include <memory>
#include <string>
#include <string_view>

namespace ZorvKel3 {

class ServiceScreens : public Engine::CurrentBackend<ServiceScreens> {
public:
    virtual ~ServiceScreens() = default;

    // The busy indicator over everything (`UIManager::ShowProgress(show, false)`).
    virtual void ShowProgress(bool show) = 0;
    // The notice layer "SimpleNoti" with a localised text.
    virtual void OpenNotice(std::string_view textId) = 0;
    // A short toast with a localised text.
    virtual void OpenToast(std::string_view textId) = 0;
    // A localised text from the text table.
    virtual std::string Text(std::string_view textId) = 0;
    // The screens of the local games service; false when they cannot be shown.
    virtual bool OpenLeaderboards() = 0;
    virtual bool OpenAchievements() = 0;

    static std::unique_ptr<ServiceScreens> MakeDefault();
};

} // namespace ZorvKel3
