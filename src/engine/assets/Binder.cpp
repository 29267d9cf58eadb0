/*
 * Reads the text of template attributes into typed values, one ValueKind parser for each kind. A
 * parser returns true with the value set, or leaves a reason in the ParseContext and returns
 * false, which callers pass straight up. The number, vector and colour parsers are the base that
 * curves and gradients build on, and templates are looked up by name in the context's library. A
 * value may be partly written when parsing fails, so it counts only after true.
 */
#include "engine/assets/Binder.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Gradient.h"

#include <charconv>

namespace Engine {

bool ParseContext::Fail(std::string reason)
{
    m_reason = std::move(reason);
    return false;
}

namespace {

// Accepts a text only if all of it is one number. std::from_chars skips no blanks and takes no
// leading '+', so both are removed first. It stops at the first character that does not fit:
// "12px" fails because the end is not reached, though value already holds 12, and "1.5" fails the
// same way for an int. A number out of range fails by its error code.
template <class Number>
bool ParseNumber(std::string_view text, Number& value)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

template <int SIZE>
bool ParseVector(std::string_view text, glm::vec<SIZE, float>& value, ParseContext& context)
{
    const std::vector<std::string_view> parts = Split(text, " \t\r\n,");
    if (parts.size() != SIZE)
        return context.Fail(fmt::format("expected {} numbers", SIZE));
    for (int index = 0; index < SIZE; ++index) {
        if (!ParseNumber(parts[index], value[index]))
            return context.Fail(fmt::format("'{}' is not a number", parts[index]));
    }
    return true;
}

int HexDigit(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

} // namespace

namespace Detail {

bool FailEnum(std::string_view text, std::span<const std::string_view> names, ParseContext& context)
{
    std::string known;
    for (const std::string_view name : names) {
        // Enumerator names may be empty, and those are left out of the list shown to the
        // template's writer.
        if (!name.empty())
            known += fmt::format("{}{}", known.empty() ? "" : ", ", name);
    }
    return context.Fail(fmt::format("'{}' is none of {}", Trim(text), known));
}

std::vector<std::string_view> SplitList(std::string_view text, bool spacedItems)
{
    // Items that hold blanks can be parted by ';' alone: "1 2; 3 4" must give two vectors, not
    // four loose numbers.
    return Split(text, spacedItems ? ";" : "; \t\r\n,");
}

} // namespace Detail

bool ValueKind<int>::Parse(std::string_view text, int& value, ParseContext& context)
{
    return ParseNumber(text, value) || context.Fail("expected a whole number");
}

bool ValueKind<float>::Parse(std::string_view text, float& value, ParseContext& context)
{
    return ParseNumber(text, value) || context.Fail("expected a number");
}

bool ValueKind<bool>::Parse(std::string_view text, bool& value, ParseContext& context)
{
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true"))
        value = true;
    else if (EqualsIgnoringCase(text, "false"))
        value = false;
    else
        return context.Fail("expected true or false");
    return true;
}

bool ValueKind<std::string>::Parse(std::string_view text, std::string& value, ParseContext& /*context*/)
{
    // Unlike the other kinds, a text keeps its outer blanks.
    value = text;
    return true;
}

bool ValueKind<Vec2>::Parse(std::string_view text, Vec2& value, ParseContext& context)
{
    return ParseVector(text, value, context);
}

bool ValueKind<Vec3>::Parse(std::string_view text, Vec3& value, ParseContext& context)
{
    return ParseVector(text, value, context);
}

bool ValueKind<Color>::Parse(std::string_view text, Color& value, ParseContext& context)
{
    text = Trim(text);
    // Both lengths are odd, '#' and then whole pairs of digits, so reading index + 1 below stays
    // inside the text.
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9))
        return context.Fail("expected #rrggbb or #rrggbbaa");
    float channels[4] = {1, 1, 1, 1};
    for (size_t index = 1; index < text.size(); index += 2) {
        const int high = HexDigit(text[index]);
        const int low = HexDigit(text[index + 1]);
        if (high < 0 || low < 0)
            return context.Fail("expected #rrggbb or #rrggbbaa");
        // Index 1, 3, 5 and 7 land in channels 0 to 3, so "#ff8000" gives 1, 128/255 and 0;
        // without a fourth pair alpha keeps its 1.
        channels[index / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    value = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ValueKind<Curve>::Parse(std::string_view text, Curve& value, ParseContext& context)
{
    float constant = 0;
    // A lone number must be tried first, since as a key it would be refused for having one number
    // instead of two or four.
    if (ParseNumber(text, constant)) {
        value = Curve::Constant(constant);
        return true;
    }
    std::vector<Curve::Key> keys;
    std::vector<bool> smooth;
    for (const std::string_view item : Split(text, ";")) {
        const std::vector<std::string_view> numbers = Split(item, " \t\r\n,");
        float parsed[4] = {0, 0, 0, 0};
        if (numbers.size() != 2 && numbers.size() != 4)
            return context.Fail(fmt::format("the key '{}' is not 'time value' or 'time value in out'", item));
        for (size_t index = 0; index < numbers.size(); ++index) {
            if (!ParseNumber(numbers[index], parsed[index]))
                return context.Fail(fmt::format("'{}' is not a number", numbers[index]));
        }
        // Equal times pass, which lets two keys share a moment; only going back in time is
        // refused.
        if (!keys.empty() && parsed[0] < keys.back().time)
            return context.Fail("the keys are not in order of time");
        keys.push_back({parsed[0], parsed[1], parsed[2], parsed[3]});
        smooth.push_back(numbers.size() == 2);
    }
    if (keys.empty())
        return context.Fail("expected keys 'time value; ...'");
    // A key given as a point takes the slope between its neighbours, as Curve::Smooth makes them.
    for (size_t index = 0; index < keys.size(); ++index) {
        if (!smooth[index])
            continue;
        // At either end the key stands in for its missing neighbour. In "0 0; 0.5 1; 1 0" the
        // slopes are 1 / 0.5 = 2, then 0 / 1 = 0, then -1 / 0.5 = -2. Keys that share one time
        // have a span of 0 and get a flat tangent instead of a division by zero. Only times and
        // values are read, so tangents already filled in do not affect later keys.
        const Curve::Key& before = keys[index == 0 ? index : index - 1];
        const Curve::Key& after = keys[index + 1 == keys.size() ? index : index + 1];
        const float span = after.time - before.time;
        keys[index].inTangent = keys[index].outTangent = span > 0 ? (after.value - before.value) / span : 0;
    }
    value = Curve(std::move(keys));
    return true;
}

bool ValueKind<Gradient>::Parse(std::string_view text, Gradient& value, ParseContext& context)
{
    std::vector<Gradient::ColorKey> colors;
    std::vector<Gradient::AlphaKey> alphas;
    std::vector<Gradient::AlphaKey> colorAlphas;
    for (const std::string_view item : Split(text, ";")) {
        const std::vector<std::string_view> parts = Split(item, " \t\r\n,");
        float time = 0;
        if (parts.size() != 2 || !ParseNumber(parts[0], time))
            return context.Fail(fmt::format("the key '{}' is not 'time #colour' or 'time alpha'", item));
        if (parts[1].starts_with('#')) {
            Color color;
            // The colour parser has already left its reason in the context, so nothing is added
            // here.
            if (!ValueKind<Color>::Parse(parts[1], color, context))
                return false;
            colors.push_back({time, color});
            // Each colour's alpha is set aside at the same time, but used only if the text has no
            // alpha key at all: "0 #ff0000; 1 #ffffff00" fades from 1 to 0, while a single key
            // such as "0 0.5" replaces all of these.
            colorAlphas.push_back({time, color.a});
        } else {
            float alpha = 0;
            if (!ParseNumber(parts[1], alpha))
                return context.Fail(fmt::format("'{}' is neither a colour nor an alpha", parts[1]));
            alphas.push_back({time, alpha});
        }
    }
    if (colors.empty() && alphas.empty())
        return context.Fail("expected keys 'time #colour; ...'");
    // Without keys of their own, the alphas follow the colours.
    if (alphas.empty())
        alphas = std::move(colorAlphas);
    value = Gradient(std::move(colors), std::move(alphas));
    return true;
}

bool ValueKind<const Template*>::Parse(std::string_view text, const Template*& value, ParseContext& context)
{
    const std::string_view name = Trim(text);
    // An empty name is a valid way to say no template, and needs no library.
    if (name.empty()) {
        value = nullptr;
        return true;
    }
    TemplateLibrary* library = context.Library();
    if (!library)
        return context.Fail("no template library reads this");
    value = library->Find(name);
    if (value)
        return true;
    // Find gives null both for a template that is there but cannot be used and for an unknown
    // name; Exists tells them apart for the message.
    return context.Fail(library->Exists(name) ? fmt::format("the template '{}' is broken", name)
                                              : fmt::format("there is no template named '{}'", name));
}

} // namespace Engine
