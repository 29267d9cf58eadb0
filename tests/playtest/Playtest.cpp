/*
 * Sets up what each command stands on before it touches game code: the arguments are cut into
 * pairs, a data folder is claimed, and the platform is started on that folder. Refusals come back
 * as values, not exceptions: ParseOptions returns none and DataFolder fills its problem text,
 * which a caller has to read before it uses the path. The console counts errors from the moment it
 * is installed, and commands turn that count into their exit code.
 */
#include "Playtest.h"

#include "engine/platform/PlatformStart.h"
#include "engine/platform/Settings.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

namespace Playtest {

void ErrorConsole::Write(Engine::ConsoleLevel level, std::string_view line)
{
    if (level == Engine::ConsoleLevel::Error)
        ++m_errors;
    std::cerr << line << '\n';
}

DataFolder::DataFolder(const std::optional<std::filesystem::path>& given)
{
    std::error_code error;
    if (given) {
        m_path = *given;
        std::filesystem::create_directories(m_path, error);
        // A path that exists but is no folder is caught here. The check sets the error code anew,
        // so the message gains a reason only when the system gave one.
        if (error || !std::filesystem::is_directory(m_path, error))
            m_problem = "The data folder " + m_path.string() + " cannot be used" +
                        (error ? ": " + error.message() : std::string());
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path(error) / "playtest-XXXXXX").string();
    // Without a temporary directory the pattern would be a relative path, so the error is tested
    // first. mkdtemp replaces the six X in place, and the pattern holds the real name only after
    // the call.
    if (!error && ::mkdtemp(pattern.data())) {
        m_path = pattern;
        m_owned = true;
    } else {
        m_problem = "Cannot make a temporary data folder";
    }
}

DataFolder::~DataFolder()
{
    // The error code overload keeps remove_all from reporting a failure by exception, which would
    // end the program if it left a destructor.
    if (m_owned) {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
}

Platform StartPlatform(const std::filesystem::path& dataFolder)
{
    Engine::Settings settings = Engine::Settings::Current();
    settings.dataDir = dataFolder;
    Engine::StartPlatform(settings);

    Platform platform;
    auto console = std::make_unique<ErrorConsole>();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty; the same goes
    // for the clock below.
    platform.console = console.get();
    Engine::Console::SetCurrent(std::move(console));
    auto clock = std::make_unique<Engine::VirtualClock>(std::chrono::system_clock::now());
    platform.clock = clock.get();
    Engine::Clock::SetCurrent(std::move(clock));
    return platform;
}

std::optional<std::vector<std::pair<std::string, std::string>>> ParseOptions(const std::vector<std::string>& arguments,
                                                                             const std::vector<std::string>& known)
{
    std::vector<std::pair<std::string, std::string>> options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (std::find(known.begin(), known.end(), argument) == known.end()) {
            std::cerr << "playtest: unknown argument " << argument << '\n';
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            std::cerr << "playtest: " << argument << " needs a value\n";
            return std::nullopt;
        }
        // The value is taken as it stands, even when it starts with dashes. Repeated names stay in
        // the order given, so a caller that assigns them in a loop keeps the last.
        options.emplace_back(argument, arguments[++i]);
    }
    return options;
}

} // namespace Playtest
