#pragma once

// The user's language and country, from LC_ALL, LC_MESSAGES or LANG (the first that is set and not empty):
// "de_DE.UTF-8" gives "de" and "DE"; "C", "POSIX" or nothing gives English without a country.

#include "engine/platform/Current.h"

#include <string>
#include <string_view>

namespace Engine {

struct Locale {
    std::string language = "en"; // ISO 639 code in lower case
    std::string country;         // ISO 3166 code in upper case, or empty

    static Locale Parse(std::string_view name);
    static Locale FromEnvironment();

    static const Locale& Current() { return CurrentValue<Locale>::Current(); }
    static Locale SetCurrent(Locale locale) { return CurrentValue<Locale>::SetCurrent(std::move(locale)); }
    static Locale MakeDefault() { return FromEnvironment(); }

    bool operator==(const Locale&) const = default;
};

} // namespace Engine
