/*
 * Turns a level number into an event name that carries the level's hundreds and a parameter that
 * carries the whole level, then hands both to the analytics backend. The three level methods share
 * one private send step, while the general logging method writes a trace line and sends nothing.
 */
#include "services/AnalyticsManagecr.h"

#include "framework/core/Log.h"
#include "services/backends/AnalyticsBackend.h"

#include <fmt/format.h>

namespace ZorvKel3 {

std::string AnalyticsManagecr::EventName(std::string_view event, int level)
{
    // Integer division drops the last two digits: level 345 gives "level_start_03", and 12345
    // gives "level_start_123", as two digits are a minimum.
    return fmt::format("{}_{:02}", event, level / 100);
}

void AnalyticsManagecr::Send(std::string_view event, int level)
{
    AnalyticsBackend::Current().LogEvent(
        {EventName(event, level), {{std::string(PARAM_LEVEL), fmt::format("{:04}", level)}}});
}

void AnalyticsManagecr::LEVEL_START(int level)
{
    Send(EVENT_LEVEL_START, level);
}

void AnalyticsManagecr::LEVEL_CLEAR(int level)
{
    Send(EVENT_LEVEL_CLEAR, level);
}

void AnalyticsManagecr::LEVEL_FAILED(int level)
{
    Send(EVENT_LEVEL_FAIL, level);
}

std::string AnalyticsManagecr::LEVEL2STR(int level)
{
    return fmt::format("{:04}", level % 100);
}

std::string AnalyticsManagecr::COUNT2STR(int count)
{
    return fmt::format("{:04}", count);
}

void AnalyticsManagecr::LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue)
{
    Log::Trace(fmt::format("[EVENT LOG] {}- NAME: {}, VALUE: {}", eventName, paramName, paramValue));
}

} // namespace ZorvKel3
