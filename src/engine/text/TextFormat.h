#pragma once

// The game's number and text formats, written as composite patterns: "{0}", "{1:n0}" (1,250), "{0:00}" (07),
// "{0:P1}" (12.5%), "{0,-8}" (left-aligned in 8). A placeholder is {index[,width][:format]}; "{{" and "}}" stand for
// braces. Formats are a letter with an optional precision (N, D, F, P, X, G, as in "N0", "n00", "D2", "F1") or a
// picture of digits ("00", "0000", "#,##0.0"). Numbers are written the same way everywhere: "," groups thousands,
// "." marks the fraction, halves round away from zero. A pattern that cannot be applied is shown as it stands and
// reported, never thrown; translations are outside input.

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One argument: an integer, a float, a double or a text.
class FormatArg {
public:
    template <std::integral I>
    FormatArg(I value) : m_value(static_cast<long long>(value))
    {
    }
    FormatArg(float value) : m_value(value) {}
    FormatArg(double value) : m_value(value) {}
    FormatArg(std::string_view text) : m_value(std::string(text)) {}
    FormatArg(const char* text) : m_value(std::string(text)) {}
    FormatArg(const std::string& text) : m_value(text) {}

    const std::variant<long long, float, double, std::string>& Value() const { return m_value; }

private:
    std::variant<long long, float, double, std::string> m_value;
};

struct FormatOutcome {
    std::string text;  // the formatted text, or the pattern as it stands
    std::string error; // empty when the pattern was applied
    bool Ok() const { return error.empty(); }
};

// Applies the pattern, or gives it back unchanged with the reason it could not be applied.
FormatOutcome FormatCompositeChecked(std::string_view pattern, std::span<const FormatArg> args);

// Applies the pattern; one that cannot be applied is given back unchanged and written to the console as an error.
std::string FormatCompositeArgs(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string FormatComposite(std::string_view pattern, const Args&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatCompositeArgs(pattern, std::span(list, sizeof...(Args)));
}

// Upper case for every script that has it ("Español" gives "ESPAÑOL"); text that is not UTF-8 has only its ASCII
// letters raised.
std::string ToUpperText(std::string_view text);

} // namespace Engine
