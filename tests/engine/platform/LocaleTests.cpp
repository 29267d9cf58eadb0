/*
 * Checks how a locale name becomes a language and a country, and which environment variable
 * supplies that name. Parsing is compared case by case against whole values, while the environment
 * test stacks scoped overrides so that each check adds one to those before it.
 */
#include "engine/platform/Locale.h"
#include "support/engine/PlatformTwins.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::ScopedEnvironment;

TEST(Locale, ReadsLanguageAndCountry)
{
    const struct {
        const char* name;
        Locale locale;
    } cases[] = {
        {"de_DE.UTF-8", {"de", "DE"}}, {"pt_BR", {"pt", "BR"}},      {"fr", {"fr", ""}},
        {"sr_RS@latin", {"sr", "RS"}}, {"zh_TW.Big5", {"zh", "TW"}}, {"C", {"en", ""}},
        {"C.UTF-8", {"en", ""}},       {"POSIX", {"en", ""}},        {"", {"en", ""}},
        {"EN_us", {"en", "US"}},       {"ast_ES", {"ast", "ES"}},    {"12_34", {"en", ""}},
    };
    // An encoding or modifier is dropped and letter case is normalised, so "EN_us" gives en and
    // US; names without a usable language, such as "C" or "12_34", fall back to en with no
    // country.
    for (const auto& [name, locale] : cases)
        EXPECT_EQ(Locale::Parse(name), locale) << name;
}

TEST(Locale, TheFirstVariableSetWins)
{
    const ScopedEnvironment all("LC_ALL", nullptr);
    const ScopedEnvironment messages("LC_MESSAGES", nullptr);
    const ScopedEnvironment lang("LANG", nullptr);
    EXPECT_EQ(Locale::FromEnvironment(), (Locale{"en", ""}));
    {
        const ScopedEnvironment set("LANG", "ko_KR.UTF-8");
        EXPECT_EQ(Locale::FromEnvironment(), (Locale{"ko", "KR"}));
        const ScopedEnvironment setMessages("LC_MESSAGES", "ja_JP.UTF-8");
        EXPECT_EQ(Locale::FromEnvironment(), (Locale{"ja", "JP"}));
        // An empty variable counts as unset, so the Japanese setting still decides.
        const ScopedEnvironment empty("LC_ALL", "");
        EXPECT_EQ(Locale::FromEnvironment(), (Locale{"ja", "JP"}));
        const ScopedEnvironment setAll("LC_ALL", "it_IT.UTF-8");
        EXPECT_EQ(Locale::FromEnvironment(), (Locale{"it", "IT"}));
    }
}

TEST(Locale, TestsMaySetTheCurrentOne)
{
    const ScopedValue<Locale> locale(Locale{"th", "TH"});
    EXPECT_EQ(Locale::Current().language, "th");
}
