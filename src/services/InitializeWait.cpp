/*
 * Decides once per poll whether to go on waiting, and remembers the end, so later polls neither
 * add time nor ask the service again.
 */
#include "services/InitializeWait.h"

#include "engine/scene/Time.h"
#include "framework/core/Log.h"

#include <fmt/format.h>

namespace ZorvKel3 {

InitializeWait::InitializeWait(std::string serviceName, std::function<std::optional<bool>()> isReady,
                               std::optional<float> timeLimit, std::string_view traceLine)
    : m_serviceName(std::move(serviceName)), m_isReady(std::move(isReady)), m_timeLimit(timeLimit)
{
    if (!traceLine.empty())
        Log::Trace(traceLine);
}

bool InitializeWait::KeepWaiting()
{
    if (m_done)
        return false;
    m_elapsedTime += Engine::Time::DeltaTime();

    const std::optional<bool> ready = m_isReady();
    if (!ready.has_value()) {
        m_done = m_gaveUp = true;
        return false;
    }
    // Tested before readiness, but the result still counts: with a limit of 1.0 and frames of 0.6,
    // the second poll reaches 1.2 and ends, giving up only if the service is not ready.
    if (m_timeLimit && m_elapsedTime > *m_timeLimit) {
        m_done = true;
        m_gaveUp = !*ready;
        return false;
    }
    if (*ready) {
        m_done = true;
        return false;
    }
    // Comes after the ready test, so a service that is ready on this very poll is not reported as
    // failed.
    if (!m_timeLimit && m_elapsedTime > UNLIMITED_WAIT_CAP) {
        Log::Error(fmt::format("{} did not start within {} s; the game goes on without it.", m_serviceName,
                               UNLIMITED_WAIT_CAP));
        m_done = m_gaveUp = true;
        return false;
    }
    return true;
}

} // namespace ZorvKel3
