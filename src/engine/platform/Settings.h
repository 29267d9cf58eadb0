#pragma once

// The program's settings, from the command line and from $XDG_CONFIG_HOME/velloran/velloran.conf (lines
// `key = value`, `#` comments); the command line wins. Settings::Parse is what the program and tests call: it gives
// the settings, or the text to show and the exit code (0 for --help and --version, 2 for a wrong option, a bad value
// or a bad config line, which names the setting, and the file and line). A new key is one line in Settings.cpp's
// table and a field here.

#include "engine/platform/Current.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class Platform { Android, Ios, Editor };

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct ParsedSettings;

struct Settings {
    std::filesystem::path dataDir;         // data-dir: empty for the XDG default
    Platform platform = Platform::Android; // platform: android, ios or editor
    bool debug = false;                    // debug
    std::string account;                   // account: the local sign-in's name, by default the login name
    std::string cloudUrl;                  // cloud-url: a WebDAV folder, or empty for the local cloud
    std::filesystem::path netrc;           // netrc: the cloud's credentials file, empty for $NETRC or ~/.netrc
    std::optional<std::uint64_t> seed;     // seed: none to seed from the time
    std::optional<WindowSize> size;        // size: WxH, none for the default window
    std::string language;                  // language: empty to follow the locale

    // `arguments` without the program's name. A missing config file is no error.
    static ParsedSettings Parse(const std::vector<std::string>& arguments, const std::filesystem::path& configFile);
    static ParsedSettings FromCommandLine(int argc, const char* const* argv);
    static std::filesystem::path DefaultConfigFile();
    static std::string LoginName();
    // "Velloran <version>".
    static std::string VersionText();

    static const Settings& Current() { return CurrentValue<Settings>::Current(); }
    static Settings SetCurrent(Settings settings) { return CurrentValue<Settings>::SetCurrent(std::move(settings)); }
    static Settings MakeDefault();

    bool operator==(const Settings&) const = default;
};

struct ParsedSettings {
    std::optional<Settings> settings; // none when the program is to stop
    int exitCode = 0;
    std::string message; // the help, the version or the error; empty with settings
};

} // namespace Engine
