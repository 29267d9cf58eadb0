#pragma once

// Test equipment: the twins of the platform backends, put in place for one test and the previous backends put back
// after it. `PlatformTwins twins;` gives a captured console, a virtual clock, empty preferences and a tracking status
// of "not determined"; TemporaryFolder is a fresh folder that is removed afterwards.

#include "engine/platform/AppTracking.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Console.h"
#include "engine/platform/MemoryConsole.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/VirtualClock.h"

#include <filesystem>
#include <string>

namespace Engine::Testing {

class PlatformTwins {
public:
    MemoryConsole& Console() { return *m_console; }
    VirtualClock& Clock() { return *m_clock; }
    MemoryPreferences& Preferences() { return *m_preferences; }
    FixedAppTracking& Tracking() { return *m_tracking; }

private:
    ScopedCurrent<Engine::Console, MemoryConsole> m_console;
    ScopedCurrent<Engine::Clock, VirtualClock> m_clock;
    ScopedCurrent<Engine::Preferences, MemoryPreferences> m_preferences;
    ScopedCurrent<AppTracking, FixedAppTracking> m_tracking;
};

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Sets an environment variable (or unsets it, for nullptr) for a scope; with TZ, the time zone follows.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const char* value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::string m_previous;
    bool m_hadValue = false;
};

} // namespace Engine::Testing
