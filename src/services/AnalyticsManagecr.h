#pragma once

// Sends the game's three level events to the analytics service: a level started (normal mode only), cleared or
// failed. The analytics service itself is started by the system configuration.

#include "content/ZorvKel3.h"
#include "framework/core/Singletons.h"

#include <string>
#include <string_view>

namespace ZorvKel3 {

class AnalyticsManagecr : public SystemBehaviour<AnalyticsManagecr> {
public:
    static constexpr std::string_view EVENT_LEVEL_START = "level_start";
    static constexpr std::string_view EVENT_LEVEL_CLEAR = "level_clear";
    static constexpr std::string_view EVENT_LEVEL_FAIL = "level_fail";
    static constexpr std::string_view PARAM_LEVEL = "level";

    void Initialize() override {}

    static void LEVEL_START(int level);
    static void LEVEL_CLEAR(int level);
    static void LEVEL_FAILED(int level);

    static std::string LEVEL2STR(int level);
    static std::string COUNT2STR(int count);
    static void LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue);

    // "level_start_00" for level 57: the level's hundreds, at least two digits.
    static std::string EventName(std::string_view event, int level);

private:
    static void Send(std::string_view event, int level);
};

} // namespace ZorvKel3
