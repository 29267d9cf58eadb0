/*
 * Checks how attribute texts turn into typed values, and the reasons given when they do not. Parse
 * runs ValueKind<T>::Parse with a fresh context and gives the value or nothing, while Failure
 * keeps the reason instead, so that the tests can be written as plain comparisons or table rows.
 */
#include "engine/assets/Binder.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Gradient.h"
#include "support/engine/TemplateWidgets.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

namespace {

// T must be default-constructible, as the parser fills in an existing value. The context belongs
// to no template library, which is what makes a template pointer fail in FailuresSayWhy.
template <class T>
std::optional<T> Parse(std::string_view text, std::string* reason = nullptr)
{
    ParseContext context;
    T value{};
    const bool parsed = ValueKind<T>::Parse(text, value, context);
    if (reason)
        *reason = context.Reason();
    return parsed ? std::optional(value) : std::nullopt;
}

// The reason why the text does not parse as a T; empty when it does parse.
template <class T>
std::string Failure(std::string_view text)
{
    // Success is judged by the parser's result and not by an empty reason, so a text that parses
    // by mistake gives "" and fails the comparison with the expected reason.
    std::string reason;
    return Parse<T>(text, &reason) ? std::string() : reason;
}

TEST(BinderValues, ScalarsAndVectorsParse)
{
    // Spaces around a number are ignored, and a leading plus is accepted.
    EXPECT_EQ(Parse<int>(" 42 "), 42);
    EXPECT_EQ(Parse<int>("-3"), -3);
    EXPECT_EQ(Parse<int>("+3"), 3);
    EXPECT_EQ(Parse<float>("0.25"), 0.25f);
    EXPECT_EQ(Parse<float>("-1e2"), -100.0f);
    EXPECT_EQ(Parse<bool>("True"), true);
    EXPECT_EQ(Parse<bool>("false"), false);
    // A single string is taken whole, with the commas and semicolons that would separate other
    // values.
    EXPECT_EQ(Parse<std::string>("a, b; c"), "a, b; c");
    EXPECT_EQ(Parse<Vec2>("1,2"), Vec2(1, 2));
    EXPECT_EQ(Parse<Vec3>("1 2 -3"), Vec3(1, 2, -3));
    // Each pair of hex digits is divided by 255, so 80 becomes 128 / 255. Without a fourth pair
    // the colour is opaque.
    EXPECT_EQ(Parse<Color>("#0080ff"), (Color{0, 128 / 255.0f, 1, 1}));
    EXPECT_EQ(Parse<Color>("#FFFFFF00"), (Color{1, 1, 1, 0}));
    EXPECT_EQ(Parse<TestKind>("linebomb"), TestKind::LineBomb);
}

TEST(BinderValues, ListsSplitByTheirKind)
{
    // Numbers split at spaces, commas and semicolons alike. Vectors and strings split at
    // semicolons, because a space or comma may be part of one element: "1 2; 3,4" is two vectors,
    // not four.
    EXPECT_EQ(Parse<std::vector<int>>("1 2,3 ; 4"), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Parse<std::vector<Vec2>>("1 2; 3,4"), (std::vector<Vec2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(Parse<std::vector<std::string>>("Hello there; good bye"),
              (std::vector<std::string>{"Hello there", "good bye"}));
    EXPECT_EQ(Parse<std::vector<TestKind>>("normal rainbow"),
              (std::vector<TestKind>{TestKind::Normal, TestKind::Rainbow}));
    // An empty text is an empty list, not an error, although it is an error for a single int.
    EXPECT_EQ(Parse<std::vector<int>>(""), std::vector<int>());
}

TEST(BinderValues, CurvesAndGradients)
{
    const Curve constant = *Parse<Curve>("2.5");
    EXPECT_FLOAT_EQ(constant.Evaluate(0.3f), 2.5f);

    // Points take smooth tangents; a key with four numbers keeps its own.
    const Curve hill = *Parse<Curve>("0 0; 0.5 1; 1 0 -4 -4");
    ASSERT_EQ(hill.Keys().size(), 3u);
    // The slope from (0, 0) to (0.5, 1) is 1 / 0.5 = 2. At the top, the rise of 2 and the equal
    // fall after it balance to 0.
    EXPECT_FLOAT_EQ(hill.Keys()[0].outTangent, 2);
    EXPECT_FLOAT_EQ(hill.Keys()[1].outTangent, 0);
    EXPECT_FLOAT_EQ(hill.Keys()[2].inTangent, -4);
    EXPECT_FLOAT_EQ(hill.Evaluate(0.5f), 1);

    const Gradient fade = *Parse<Gradient>("0 #ff0000; 1 #0000ff00");
    EXPECT_EQ(fade.Evaluate(0), (Color{1, 0, 0, 1}));
    // Halfway, colour and alpha are both blended: red falls from 1 to 0.5, blue rises from 0 to
    // 0.5, and alpha goes from 1 to 0.5.
    EXPECT_EQ(fade.Evaluate(0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));
    // Alpha keys of their own replace the colours' alphas.
    const Gradient blink = *Parse<Gradient>("0 #ffffff00; 0 1; 0.5 0; 1 1");
    // The colour key at time 0 has alpha 00, yet the result is 1, which comes from the alpha key
    // "0 1".
    EXPECT_FLOAT_EQ(blink.Evaluate(0).a, 1);
    EXPECT_FLOAT_EQ(blink.Evaluate(0.5f).a, 0);
}

TEST(BinderValues, FailuresSayWhy)
{
    // The reasons are compared whole, so rewording a message means changing its row. A number too
    // large for an int, such as 99999999999, gets the same reason as one that is not whole, and a
    // bad list element gives the reason of its own kind.
    const struct {
        std::string reason;
        const char* expected;
    } cases[] = {
        {Failure<int>("4.5"), "expected a whole number"},
        {Failure<int>(""), "expected a whole number"},
        {Failure<int>("99999999999"), "expected a whole number"},
        {Failure<float>("1.5x"), "expected a number"},
        {Failure<bool>("yes"), "expected true or false"},
        {Failure<Vec2>("1 2 3"), "expected 2 numbers"},
        {Failure<Vec3>("1 2 x"), "'x' is not a number"},
        {Failure<Color>("#ff00"), "expected #rrggbb or #rrggbbaa"},
        {Failure<Color>("#ff00zz"), "expected #rrggbb or #rrggbbaa"},
        {Failure<Color>("red"), "expected #rrggbb or #rrggbbaa"},
        {Failure<TestKind>("Bomb"), "'Bomb' is none of Normal, LineBomb, Rainbow"},
        {Failure<std::vector<int>>("1 2 x"), "expected a whole number"},
        {Failure<Curve>("0 0; 1"), "the key '1' is not 'time value' or 'time value in out'"},
        {Failure<Curve>("1 0; 0 1"), "the keys are not in order of time"},
        {Failure<Gradient>("0 red"), "'red' is neither a colour nor an alpha"},
        {Failure<Gradient>(""), "expected keys 'time #colour; ...'"},
        {Failure<const Template*>("Burst"), "no template library reads this"},
    };
    for (const auto& [reason, expected] : cases)
        EXPECT_EQ(reason, expected);
}

} // namespace

} // namespace Engine::Testing
