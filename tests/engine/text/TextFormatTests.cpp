/*
 * Checks the formatting of composite patterns such as "{0:n0}" and the raising of text to
 * capitals, mostly through tables of input and expected output. FormatCompositeChecked returns the
 * text together with an error, while FormatComposite returns only the text and reports a bad
 * pattern on the console. The failure test therefore installs PlatformTwins, whose console keeps
 * the messages for reading back.
 */
#include "engine/platform/MemoryConsole.h"
#include "engine/text/TextFormat.h"
#include "support/engine/PlatformTwins.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Engine {
namespace {

TEST(FormatComposite, WritesTheGamesFormats)
{
    // Halves round away from zero: 0.5 with n0 gives "1" and 2.25 with F1 gives "2.3". Zero
    // padding counts digits without the sign, so -5 with D3 is "-005". A width counts characters,
    // not bytes: "ñé" in a width of 4 gets two spaces. A number format given to a text is ignored,
    // and unused arguments are no error.
    const struct {
        const char* pattern;
        std::vector<FormatArg> args;
        const char* expected;
    } cases[] = {
        {"{0}", {7}, "7"},
        {"{0:n0}", {1250}, "1,250"},
        {"{0:N0}", {1234567.5}, "1,234,568"},
        {"{2:n00}", {0, 0, 98765}, "98,765"},
        {"{0:n0}", {-1250}, "-1,250"},
        {"{0:N2}", {1250.456}, "1,250.46"},
        {"{0:N0}", {int64_t{9'000'000'000}}, "9,000,000,000"},
        {"{0:00}", {7}, "07"},
        {"{0:00}:{1:00}", {3, 5}, "03:05"},
        {"{0:0000}", {42}, "0042"},
        {"{0:00}", {123}, "123"},
        {"{0:P1}", {0.125}, "12.5%"},
        {"{0:P0}", {1}, "100%"},
        {"{0:D2}", {5}, "05"},
        {"{0:D3}", {-5}, "-005"},
        {"{0:F1}", {2.25f}, "2.3"},
        {"{0:F2}", {3}, "3.00"},
        {"{0:#,##0.0}", {1234.56}, "1,234.6"},
        {"{0:0.##}", {2.5}, "2.5"},
        {"{0:X4}", {255}, "00FF"},
        {"{0:n0}", {0.5}, "1"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {2.5}, "2.5"},
        {"x{0}", {"Level"}, "xLevel"},
        {"{0:n0}", {"text"}, "text"},
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0,4}]", {"ñé"}, "[  ñé]"},
        {"{{{0}}}", {1}, "{1}"},
        {"{1} of {0}", {3, 2}, "2 of 3"},
        {"no placeholders", {}, "no placeholders"},
    };
    for (const auto& [pattern, args, expected] : cases) {
        // The checked form hands back the error too, so a failing row can print its reason beside
        // its pattern.
        const FormatOutcome outcome = FormatCompositeChecked(pattern, args);
        EXPECT_TRUE(outcome.Ok()) << pattern << ": " << outcome.error;
        EXPECT_EQ(outcome.text, expected) << pattern;
    }
}

TEST(FormatComposite, ABadPatternStandsAsItIsAndIsReported)
{
    Testing::PlatformTwins twins;
    const struct {
        const char* pattern;
        std::vector<FormatArg> args;
    } cases[] = {
        {"{1} coins", {5}},       // no such argument
        {"{0 coins", {5}},        // not closed
        {"coins}", {5}},          // a stray brace
        {"{x}", {5}},             // no number
        {"{-1}", {5}},            // no number
        {"{0:D2}", {2.5}},        // a whole-number format for a fraction
        {"{0:Q}", {5}},           // no such format
        {"{0,abc}", {5}},         // a bad width
        {"{0,9999999}", {5}},     // a width no text needs
        {"{0,-2147483648}", {5}}, // the one width without a magnitude
        {"{0:{1}}", {5, 6}},      // a brace inside
    };
    for (const auto& [pattern, args] : cases) {
        const FormatOutcome outcome = FormatCompositeChecked(pattern, args);
        EXPECT_FALSE(outcome.Ok()) << pattern;
        // The whole pattern comes back unchanged, including parts that could have been filled in.
        EXPECT_EQ(outcome.text, pattern);
    }

    EXPECT_EQ(FormatComposite("{1} coins", 5), "{1} coins");
    // Exactly one message: the checked calls in the loop wrote none, and only the FormatComposite
    // call above reports. The assert also guards the index below.
    ASSERT_EQ(twins.Console().Texts().size(), 1u);
    EXPECT_NE(twins.Console().Texts()[0].find("{1} coins"), std::string::npos);
    EXPECT_EQ(FormatComposite("{0:n0} coins", 1250), "1,250 coins");
    // Still one, because a good pattern reports nothing.
    EXPECT_EQ(twins.Console().Texts().size(), 1u);
}

TEST(ToUpperText, RaisesEveryScriptThatHasCase)
{
    // Accented Latin and Cyrillic letters take several bytes in UTF-8, so raising ASCII bytes
    // alone would leave the "ñ" of "Español" small. Japanese and Thai have no case and come back
    // as they were, as does the empty text.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Español", "ESPAÑOL"}, {"Türkçe", "TÜRKÇE"},         {"Français", "FRANÇAIS"},
        {"Русский", "РУССКИЙ"}, {"Tiếng Việt", "TIẾNG VIỆT"}, {"Português", "PORTUGUÊS"},
        {"日本語", "日本語"},   {"ภาษาไทย", "ภาษาไทย"},       {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ToUpperText(text), expected) << text;
    // Not UTF-8: the ASCII letters still rise and nothing is lost.
    EXPECT_EQ(ToUpperText("ab\xff"), "AB\xff");
}

} // namespace
} // namespace Engine
