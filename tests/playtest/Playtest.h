#pragma once

// What the playtest commands share: the console that sends the log to standard error and counts its errors, the
// data folder (the one given, or a fresh one that is removed at the end), and the start of the platform as the game
// makes it, on a virtual clock that starts at the real time.

#include "engine/platform/Console.h"
#include "engine/platform/VirtualClock.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Playtest {

// Exit codes: all went well, a finding, input that is refused.
constexpr int EXIT_WELL = 0;
constexpr int EXIT_FINDING = 1;
constexpr int EXIT_REFUSED = 2;

// The log, on standard error.
class ErrorConsole : public Engine::Console {
public:
    int Errors() const { return m_errors; }

protected:
    void Write(Engine::ConsoleLevel level, std::string_view line) override;

private:
    int m_errors = 0;
};

// A fresh temporary folder unless one is given; only the fresh one is removed afterwards.
class DataFolder {
public:
    explicit DataFolder(const std::optional<std::filesystem::path>& given);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Empty when the folder is usable; otherwise why not.
    const std::string& Problem() const { return m_problem; }

private:
    std::filesystem::path m_path;
    std::string m_problem;
    bool m_owned = false;
};

// Puts the game's platform in place on the data folder, then the playtest console and the virtual clock. The
// console stays owned by the platform; the returned pointers live until the program ends.
struct Platform {
    ErrorConsole* console = nullptr;
    Engine::VirtualClock* clock = nullptr;
};
Platform StartPlatform(const std::filesystem::path& dataFolder);

// "--name value" pairs; none when an argument is not one of `known`, with the refusal written to standard error.
std::optional<std::vector<std::pair<std::string, std::string>>> ParseOptions(const std::vector<std::string>& arguments,
                                                                             const std::vector<std::string>& known);

} // namespace Playtest
