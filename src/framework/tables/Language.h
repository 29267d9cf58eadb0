#pragma once

// The display languages, numbered as the device reports its language. Fifteen of them can be chosen; Arabic has a
// text column but cannot be chosen, and every other code is a device language that the game does not speak.

#include "engine/platform/Locale.h"
#include "framework/ZorvFrame.h"

#include <span>
#include <string>
#include <string_view>

namespace ZorvFrame {

enum class Language : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// The fifteen that can be chosen, in ascending code order.
std::span<const Language> SelectableLanguages();

// The code's name in lower case, as the choice is stored ("chinesesimplified").
std::string StoredName(Language language);

// The device language that a locale names: "pt_BR" is Portuguese, "zh_TW" traditional Chinese; a language without
// a code of its own is Unknown.
Language LanguageOf(const Engine::Locale& locale);

// The tag that text shaping is told, so that each language gets its own glyph forms and line breaks ("ja",
// "zh-Hant"); empty for Unknown.
std::string_view LanguageTag(Language language);

} // namespace ZorvFrame
