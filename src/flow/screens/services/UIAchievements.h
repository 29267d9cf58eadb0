#pragma once

// The achievement screen of the games service on this machine ("Achievements"): every configured achievement with
// how far the player has come toward it, and a tick once it is done.

#include "flow/screens/services/UIServiceList.h"

namespace ZorvKel3 {

class UIAchievements : public UIServiceList {
public:
    static constexpr const char* LAYER = "Achievements";
    static UIAchievements* OPEN();

    void OnOpen() override;
};

} // namespace ZorvKel3
