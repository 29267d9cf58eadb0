/*
 * Builds the settings in layers: the defaults, then the config file, then the command line, each
 * overwriting the one before. One table of definitions serves both sources, and each entry parses
 * text into one field through the Read overload for that field's type. A reader returns an empty
 * string for success or an error text, which Parse turns into an exit code and a message for its
 * caller.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Enum.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <functional>

#ifndef VELLORAN_VERSION
#error "VELLORAN_VERSION comes from CMake's PROJECT_VERSION"
#endif

namespace Engine {

namespace {

// Exit code for bad arguments and for a bad config file alike; help and version stop with 0.
constexpr int USAGE_ERROR = 2;

// Each reader sets the field from the text, or says what is wrong with it.
std::string Read(std::string_view text, std::string& field)
{
    field = text;
    return {};
}

std::string Read(std::string_view text, std::filesystem::path& field)
{
    // An empty path is an error here, not a request for the default.
    if (text.empty())
        return "a folder is needed";
    field = text;
    return {};
}

std::string Read(std::string_view text, bool& field)
{
    // Case does not matter, so "ON" counts too. The comma expression sets the field and then
    // returns the empty string that means success.
    for (const char* yes : {"true", "1", "yes", "on"}) {
        if (EqualsIgnoringCase(text, yes))
            return field = true, std::string();
    }
    for (const char* no : {"false", "0", "no", "off"}) {
        if (EqualsIgnoringCase(text, no))
            return field = false, std::string();
    }
    return fmt::format("'{}' is neither true nor false", text);
}

std::string Read(std::string_view text, Platform& field)
{
    const std::optional<Platform> platform = ParseEnum<Platform>(text);
    if (!platform)
        return fmt::format("'{}' is not one of android, ios, editor", text);
    field = *platform;
    return {};
}

// The whole text must be the number. from_chars stops at the first character that does not fit, so
// "12x" ends early and fails, and a value too large for the type sets the error. Leading blanks
// and a plus sign are refused.
template <class Number>
bool ReadNumber(std::string_view text, Number& number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::string Read(std::string_view text, std::optional<std::uint64_t>& field)
{
    std::uint64_t seed = 0;
    if (!ReadNumber(text, seed))
        return fmt::format("'{}' is not a whole number from 0 to {}", text, UINT64_MAX);
    field = seed;
    return {};
}

std::string Read(std::string_view text, std::optional<WindowSize>& field)
{
    // "540x960" splits into 540 and 960, while "540x960x2" fails because "960x2" is not a number
    // to its end. The field is written only once both sides have passed.
    const size_t x = text.find_first_of("xX");
    WindowSize size;
    if (x == std::string_view::npos || !ReadNumber(text.substr(0, x), size.width) ||
        !ReadNumber(text.substr(x + 1), size.height) || size.width < 1 || size.height < 1 || size.width > 16384 ||
        size.height > 16384)
        return fmt::format("'{}' is not a size WIDTHxHEIGHT, such as 540x960", text);
    field = size;
    return {};
}

// One row of the settings table. `name` is both the config key and, after two dashes, the
// command-line option.
struct Definition {
    std::string name;
    std::string help;
    bool flag = false;
    std::function<std::string(Settings&, std::string_view)> read;
};

// With the member pointer as a template argument, the lambda needs no capture and the compiler
// picks the Read overload. A field of a new type needs an overload declared above.
template <auto FIELD>
Definition Setting(std::string name, std::string help)
{
    using Field = std::remove_reference_t<decltype(std::declval<Settings&>().*FIELD)>;
    return {std::move(name), std::move(help), std::is_same_v<Field, bool>,
            [](Settings& settings, std::string_view text) { return Read(text, settings.*FIELD); }};
}

// Built once and not changed afterwards, so Find can return pointers into it and Parse can match
// options to entries by index.
const std::vector<Definition>& Definitions()
{
    static const std::vector<Definition> definitions = {
        Setting<&Settings::dataDir>("data-dir", "Folder of the player's data (default $XDG_DATA_HOME/velloran)"),
        Setting<&Settings::platform>("platform", "Platform whose behaviour to follow: android, ios or editor"),
        Setting<&Settings::debug>("debug", "Debug mode: the configuration's debug switches and full log"),
        Setting<&Settings::account>("account", "Name of the local sign-in account (default: the login name)"),
        Setting<&Settings::cloudUrl>("cloud-url", "WebDAV folder for the cloud save (default: a local one)"),
        Setting<&Settings::netrc>("netrc", "Credentials file of the cloud (default $NETRC, else ~/.netrc)"),
        Setting<&Settings::seed>("seed", "Seed of the game's random numbers (default: from the time)"),
        Setting<&Settings::size>("size", "Window size WIDTHxHEIGHT"),
        Setting<&Settings::language>("language", "Display language (default: from the locale)"),
    };
    return definitions;
}

// The name must match exactly, case included; null when there is none.
const Definition* Find(std::string_view name)
{
    for (const Definition& definition : Definitions()) {
        if (definition.name == name)
            return &definition;
    }
    return nullptr;
}

// Applies the config file to `settings`; the error text, or empty.
std::string ApplyConfig(const std::filesystem::path& file, Settings& settings)
{
    const Result<std::string> text = Files::ReadText(file);
    // Having no config file is normal and leaves the settings untouched; other read failures are
    // reported.
    if (text.Is(ErrorKind::Absent))
        return {};
    if (!text)
        return text.Error().message;

    int lineNumber = 0;
    for (std::string_view rest = *text; !rest.empty();) {
        // A last line without a newline ends at the end of the text. In "a=1\nb=2" the first line
        // ends at 3 and the rest starts at 4; after the second, the cap keeps remove_prefix within
        // the text.
        const size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = Trim(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // the file.
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;

        const auto where = [&] { return fmt::format("{}:{}", file.string(), lineNumber); };
        // Only the first '=' splits, so a value such as a URL may contain more.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return fmt::format("{}: '{}' is not a line 'key = value'", where(), line);
        const std::string_view key = Trim(line.substr(0, equals));
        std::string_view value = Trim(line.substr(equals + 1));
        // Quotes preserve blanks at the ends of a value, which Trim would otherwise remove. The
        // size test keeps a lone quote from counting as both.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        const Definition* definition = Find(key);
        if (!definition)
            return fmt::format("{}: unknown setting '{}'", where(), key);
        // Applied at once, so the last of several lines with the same key wins. An empty value for
        // a flag is an error here, unlike on the command line.
        if (const std::string error = definition->read(settings, value); !error.empty())
            return fmt::format("{}: {}: {}", where(), key, error);
    }
    return {};
}

// Makes the result that tells the caller to end: no settings, an exit code, and a message without
// trailing newlines.
ParsedSettings Stop(int exitCode, std::string message)
{
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    return {std::nullopt, exitCode, std::move(message)};
}

} // namespace

ParsedSettings Settings::Parse(const std::vector<std::string>& arguments, const std::filesystem::path& configFile)
{
    CLI::App app("Velloran, a tile-matching game.\nSettings may also stand in " + configFile.string() +
                     " as lines 'key = value'.",
                 "velloran");
    app.set_version_flag("--version", VersionText(), "Print the version and stop");

    const std::vector<Definition>& definitions = Definitions();
    // Sized up front and not resized later, because each option keeps a reference to its string
    // and a reallocation would leave it dangling.
    std::vector<std::string> texts(definitions.size());
    std::vector<CLI::Option*> options(definitions.size());
    for (size_t i = 0; i < definitions.size(); ++i) {
        const Definition& definition = definitions[i];
        // Options are bound to plain text, so their values go through the same readers as those of
        // the config file.
        options[i] = app.add_option("--" + definition.name, texts[i], definition.help);
        // A flag stands alone for true, or takes a value: `--debug`, `--debug=false`.
        if (definition.flag)
            options[i]->expected(0, 1)->type_name("[true|false]");
    }

    // CLI11's vector overload takes the arguments from the back, so they are passed in reverse.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        // CLI11 signals help and version by throwing. Their handlers stand before the one for
        // std::exception, which would otherwise catch them as usage errors.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return Stop(0, app.help());
    } catch (const CLI::CallForAllHelp&) {
        return Stop(0, app.help());
    } catch (const CLI::CallForVersion&) {
        return Stop(0, VersionText());
    } catch (const std::exception& error) {
        return Stop(USAGE_ERROR, fmt::format("{}\nRun with --help for the settings.", error.what()));
    }

    Settings settings;
    // Read only after the command line has parsed, so --help works even with a broken config file.
    if (std::string error = ApplyConfig(configFile, settings); !error.empty())
        return Stop(USAGE_ERROR, std::move(error));
    for (size_t i = 0; i < definitions.size(); ++i) {
        // An option that was not given must not overwrite what the config file set.
        if (options[i]->count() == 0)
            continue;
        std::string text = texts[i];
        // Without this, the empty text of a flag given alone would fail in the bool reader.
        if (definitions[i].flag && text.empty())
            text = "true";
        if (const std::string error = definitions[i].read(settings, text); !error.empty())
            return Stop(USAGE_ERROR, fmt::format("--{}: {}", definitions[i].name, error));
    }
    // Filled in last, so a name from either source wins over the login name.
    if (settings.account.empty())
        settings.account = LoginName();
    return {std::move(settings), 0, {}};
}

ParsedSettings Settings::FromCommandLine(int argc, const char* const* argv)
{
    std::vector<std::string> arguments;
    // Starts at 1 to leave out the program name, which Parse does not expect.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return Parse(arguments, DefaultConfigFile());
}

std::filesystem::path Settings::DefaultConfigFile()
{
    // A relative XDG_CONFIG_HOME is ignored, and the path under the home folder is used.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::filesystem::path(config) / "velloran" / "velloran.conf";
    std::filesystem::path home;
    // HOME wins over the user database. When neither gives a folder, `home` stays empty and the
    // path is relative to the working directory.
    if (const char* value = std::getenv("HOME"); value && *value)
        home = value;
    else if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_dir)
        home = entry->pw_dir;
    return home / ".config" / "velloran" / "velloran.conf";
}

std::string Settings::LoginName()
{
    // The returned string is a copy, which matters because later getpw calls may overwrite the
    // entry.
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name && *entry->pw_name)
        return entry->pw_name;
    for (const char* variable : {"USER", "LOGNAME"}) {
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    }
    // Keeps the account name from ever being empty.
    return "player";
}

std::string Settings::VersionText()
{
    // VELLORAN_VERSION must be a string literal, as the compiler joins the two.
    return "Velloran " VELLORAN_VERSION;
}

Settings Settings::MakeDefault()
{
    // Reads neither the config file nor the command line.
    Settings settings;
    settings.account = LoginName();
    return settings;
}

} // namespace Engine
