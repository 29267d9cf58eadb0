/*
 * Reduces a POSIX locale name to a language and a country: the codeset and modifier are cut off
 * first, then the rest is split at the first underscore or hyphen. The environment lookup picks
 * one variable and leaves the judging of its text to the parser.
 */
#include "engine/platform/Locale.h"

#include "engine/core/Strings.h"

#include <cstdlib>

namespace Engine {

namespace {

bool IsLetters(std::string_view text)
{
    for (char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return !text.empty();
}

} // namespace

Locale Locale::Parse(std::string_view name)
{
    // language[_territory][.codeset][@modifier]
    name = name.substr(0, name.find_first_of(".@"));
    const size_t separator = name.find_first_of("_-");
    const std::string_view language = name.substr(0, separator);
    const std::string_view country = separator == std::string_view::npos ? "" : name.substr(separator + 1);
    if (language.size() < 2 || language.size() > 3 || !IsLetters(language) || EqualsIgnoringCase(language, "C"))
        return {};
    Locale locale{ToLower(language), ""};
    // A country that is not two letters is dropped while the language stays: "es_419" gives "es"
    // and no country.
    if (IsLetters(country) && country.size() == 2)
        locale.country = ToUpper(country);
    return locale;
}

Locale Locale::FromEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides, even when its text does not parse: LC_ALL=C gives
        // English although LANG says de_DE.
        if (value && *value)
            return Parse(value);
    }
    return {};
}

} // namespace Engine
