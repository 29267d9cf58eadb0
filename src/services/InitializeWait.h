#pragma once

// The boot chain's wait on one platform service: a condition that the boot routine polls once a frame until its
// keep-waiting test turns false. Each poll first adds the frame's scaled time; past the time limit the wait ends
// whatever the service's state, otherwise when the service reports ready. A wait that its service sets no limit for
// still ends after UNLIMITED_WAIT_CAP, so a service that never answers cannot hold the boot: the game goes on
// without it. A service that is not there at all is not waited for.
//
//     PushManager::WaitForInitialize wait;
//     co_await While([&wait] { return wait.KeepWaiting(); });

#include "content/ZorvKel3.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ZorvKel3 {

class InitializeWait {
public:
    static constexpr float UNLIMITED_WAIT_CAP = 5.0f;

    // `isReady` is none while the service does not exist. `traceLine` is logged at creation when not empty.
    InitializeWait(std::string serviceName, std::function<std::optional<bool>()> isReady,
                   std::optional<float> timeLimit, std::string_view traceLine);

    bool KeepWaiting();
    float ElapsedTime() const { return m_elapsedTime; }
    // True once the wait ended without the service reporting ready.
    bool GaveUp() const { return m_gaveUp; }

private:
    std::string m_serviceName;
    std::function<std::optional<bool>()> m_isReady;
    std::optional<float> m_timeLimit;
    float m_elapsedTime = 0;
    bool m_done = false;
    bool m_gaveUp = false;
};

// The nested wait class of a service whose ready flag is `IsInitialized`.
template <class Service>
std::function<std::optional<bool>()> ReadyFlagOf()
{
    return []() -> std::optional<bool> {
        if (!Service::IsValidInstance())
            return std::nullopt;
        return Service::Instance()->IsInitialized();
    };
}

} // namespace ZorvKel3
