/*
 * Translates language codes to and from the forms used elsewhere: a device locale becomes a code,
 * and a code becomes a storage name or a tag for text shaping. LanguageOf and LanguageTag search
 * the same ISO table in opposite directions, so an entry added there serves both. Chinese is left
 * out of that table, and both functions settle it before they search. Nothing here keeps state.
 */
#include "framework/tables/Language.h"

#include "engine/core/Enum.h"
#include "engine/core/Strings.h"

#include <array>

namespace ZorvFrame {

namespace {

// TextTable::IsSupported tests membership of this list, so an entry added here can be chosen at
// once; it then also needs a native name and a text column in TextTable.cpp. Keep it in ascending
// code order.
constexpr std::array SELECTABLE = {
    Language::English,
    Language::French,
    Language::German,
    Language::Indonesian,
    Language::Italian,
    Language::Japanese,
    Language::Korean,
    Language::Portuguese,
    Language::Russian,
    Language::Spanish,
    Language::Thai,
    Language::Turkish,
    Language::Vietnamese,
    Language::ChineseSimplified,
    Language::ChineseTraditional,
};

struct IsoCode {
    std::string_view iso;
    Language language;
};

// ISO 639 codes; Chinese is settled by its country below.
constexpr IsoCode ISO_CODES[] = {
    {"af", Language::Afrikaans},     {"ar", Language::Arabic},        {"eu", Language::Basque},
    {"be", Language::Belarusian},    {"bg", Language::Bulgarian},     {"ca", Language::Catalan},
    {"cs", Language::Czech},         {"da", Language::Danish},        {"nl", Language::Dutch},
    {"en", Language::English},       {"et", Language::Estonian},      {"fo", Language::Faroese},
    {"fi", Language::Finnish},       {"fr", Language::French},        {"de", Language::German},
    {"el", Language::Greek},         {"he", Language::Hebrew},        {"hu", Language::Hungarian},
    {"is", Language::Icelandic},     {"id", Language::Indonesian},    {"it", Language::Italian},
    {"ja", Language::Japanese},      {"ko", Language::Korean},        {"lv", Language::Latvian},
    {"lt", Language::Lithuanian},    {"nb", Language::Norwegian},     {"nn", Language::Norwegian},
    {"no", Language::Norwegian},     {"pl", Language::Polish},        {"pt", Language::Portuguese},
    {"ro", Language::Romanian},      {"ru", Language::Russian},       {"sh", Language::SerboCroatian},
    {"sr", Language::SerboCroatian}, {"hr", Language::SerboCroatian}, {"bs", Language::SerboCroatian},
    {"sk", Language::Slovak},        {"sl", Language::Slovenian},     {"es", Language::Spanish},
    {"sv", Language::Swedish},       {"th", Language::Thai},          {"tr", Language::Turkish},
    {"uk", Language::Ukrainian},     {"vi", Language::Vietnamese},
};

} // namespace

std::span<const Language> SelectableLanguages()
{
    return SELECTABLE;
}

std::string StoredName(Language language)
{
    // TextTable::Load builds its file names from this too, so renaming an enumerator changes both
    // the stored choice and the language file that is looked for.
    return Engine::ToLower(Engine::EnumName(language));
}

Language LanguageOf(const Engine::Locale& locale)
{
    if (locale.language == "zh") {
        // The country alone decides: "zh_HK" is traditional, while "zh_SG" or a bare "zh" is
        // simplified.
        const bool traditional = locale.country == "TW" || locale.country == "HK" || locale.country == "MO";
        return traditional ? Language::ChineseTraditional : Language::ChineseSimplified;
    }
    for (const auto& [iso, language] : ISO_CODES) {
        if (locale.language == iso)
            return language;
    }
    return Language::Unknown;
}

std::string_view LanguageTag(Language language)
{
    switch (language) {
    case Language::ChineseSimplified:
    // Plain Chinese names no script and is shaped as simplified.
    case Language::Chinese:
        return "zh-Hans";
    case Language::ChineseTraditional:
        return "zh-Hant";
    case Language::Unknown:
        return "";
    default:
        break;
    }
    // The first entry with the code wins, so table order matters where several ISO codes share a
    // language: Norwegian gives "nb", SerboCroatian "sh".
    for (const auto& [iso, code] : ISO_CODES) {
        if (code == language)
            return iso;
    }
    return "";
}

} // namespace ZorvFrame
