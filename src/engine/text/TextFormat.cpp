/*
 * Fills placeholders such as {0,8:N1} from a list of arguments. Apply walks the pattern and hands
 * each argument to FormatOne, which tries the letter formats of Standard and then the digit
 * pictures of Picture; both round through ToDigits when they lay out decimals. A pattern that
 * cannot be applied throws BadPattern from any depth, and FormatCompositeChecked turns that into
 * the untouched pattern plus a reason. FormatCompositeArgs also reports the reason on the console.
 */
#include "engine/text/TextFormat.h"

#include "engine/core/Strings.h"
#include "engine/platform/Console.h"

#include <fmt/format.h>
#include <glib.h>

#include <charconv>
#include <cmath>
#include <optional>

namespace Engine {

namespace {

// A pattern that cannot be applied; the message says why.
struct BadPattern {
    std::string reason;
};

template <class... Args>
BadPattern Bad(fmt::format_string<Args...> format, Args&&... args)
{
    return {fmt::format(format, std::forward<Args>(args)...)};
}

// "1234567" gives "1,234,567".
std::string Grouped(std::string_view digits)
{
    std::string grouped;
    for (size_t index = 0; index < digits.size(); ++index) {
        // Commas go by the digits still to come: in 1234567 six remain at index 1 and three at
        // index 4. Index 0 is left out, so 123456 does not start with a comma.
        if (index > 0 && (digits.size() - index) % 3 == 0)
            grouped += ',';
        grouped += digits[index];
    }
    return grouped;
}

// A number split into its decimal digits, rounded half away from zero.
struct Digits {
    bool negative = false;
    std::string whole;    // without leading zeros; "0" for none
    std::string fraction; // exactly the precision asked for
};

Digits ToDigits(double value, int precision)
{
    Digits digits;
    digits.negative = std::signbit(value) && value != 0;
    const double magnitude = std::abs(value);
    const double scaled = magnitude * std::pow(10.0, precision);
    // Just under 2^53, up to which a double holds every whole number exactly. Many places can pass
    // it as well as a large value: 1.5 with 20 places scales to 1.5e20.
    if (scaled < 9e15) {
        // Exact integer arithmetic once rounded, so 2.5 gives 3 and 0.125 with two places gives 0.13.
        const auto rounded = static_cast<unsigned long long>(std::llround(scaled + scaled * 1e-15));
        const std::string text = std::to_string(rounded);
        const auto places = static_cast<size_t>(precision);
        // Pads so that at least one digit is left for the whole part: 0.05 with two places scales
        // to "5", becomes "005" and splits into "0" and "05".
        const std::string padded = text.size() > places ? text : std::string(places + 1 - text.size(), '0') + text;
        const size_t split = padded.size() - places;
        digits.whole.assign(padded, 0, split);
        digits.fraction.assign(padded, split);
    } else {
        const std::string text = fmt::format("{:.{}f}", magnitude, precision);
        // With precision 0 there is no point; substr then takes the whole text and the fraction
        // stays empty.
        const size_t point = text.find('.');
        digits.whole = text.substr(0, point);
        digits.fraction = point == std::string::npos ? "" : text.substr(point + 1);
    }
    if (digits.whole.empty())
        digits.whole = "0";
    // Tested after rounding, so -0.004 with two places gives 0.00 and not -0.00.
    if (digits.whole.find_first_not_of('0') == std::string::npos &&
        digits.fraction.find_first_not_of('0') == std::string::npos)
        digits.negative = false;
    return digits;
}

std::string Join(const Digits& digits, bool group)
{
    std::string text = digits.negative ? "-" : "";
    text += group ? Grouped(digits.whole) : digits.whole;
    if (!digits.fraction.empty())
        text += "." + digits.fraction;
    return text;
}

// Whole numbers keep their own field because a double cannot hold every long long; D, X and G
// print the integer itself, without that detour.
struct Number {
    bool integral = false;
    long long integer = 0;
    double real = 0;
    double AsDouble() const { return integral ? static_cast<double>(integer) : real; }
};

// "N0", "n00", "D2", "P1", "X": a letter and at most two digits.
std::optional<std::string> Standard(const Number& number, std::string_view format)
{
    // Returning nothing passes the format on to Picture, while a throw below means it has the
    // shape of a letter format but cannot be used.
    if (format.empty() || format.size() > 3 ||
        !((format[0] >= 'A' && format[0] <= 'Z') || (format[0] >= 'a' && format[0] <= 'z')))
        return std::nullopt;
    // Stays -1 when no digits follow the letter, which lets N, F and P tell "N" (two places) from
    // "N0" (none).
    int precision = -1;
    if (format.size() > 1) {
        if (format.find_first_not_of("0123456789", 1) != std::string_view::npos)
            return std::nullopt;
        std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    }
    // Clearing this bit makes an ASCII letter upper case, so "n0" and "N0" agree. X looks at the
    // original letter again to choose the case of its digits.
    const char letter = static_cast<char>(format[0] & ~0x20);
    switch (letter) {
    case 'N':
        return Join(ToDigits(number.AsDouble(), precision < 0 ? 2 : precision), true);
    case 'F':
        return Join(ToDigits(number.AsDouble(), precision < 0 ? 2 : precision), false);
    case 'P':
        return Join(ToDigits(number.AsDouble() * 100, precision < 0 ? 2 : precision), true) + "%";
    case 'D': {
        if (!number.integral)
            throw Bad("\"{}\" is for whole numbers only", format);
        // Adding 1 before negating keeps the lowest long long in range: -9223372036854775808
        // becomes 9223372036854775807, and the unsigned 1 brings it to 9223372036854775808.
        std::string digits = std::to_string(number.integer < 0 ? -(number.integer + 1) + 1ULL : number.integer);
        // The precision counts digits without the sign, so -5 with "D3" gives -005.
        if (static_cast<int>(digits.size()) < precision)
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        return (number.integer < 0 ? "-" : "") + digits;
    }
    case 'X': {
        if (!number.integral)
            throw Bad("\"{}\" is for whole numbers only", format);
        // The cast shows a negative number in two's complement: -1 gives sixteen F digits.
        std::string digits = format[0] == 'X' ? fmt::format("{:X}", static_cast<unsigned long long>(number.integer))
                                              : fmt::format("{:x}", static_cast<unsigned long long>(number.integer));
        if (static_cast<int>(digits.size()) < precision)
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        return digits;
    }
    case 'G':
        if (number.integral)
            return std::to_string(number.integer);
        // Without a precision fmt writes the shortest text that reads back as the same double.
        return precision > 0 ? fmt::format("{:.{}g}", number.real, precision) : fmt::format("{}", number.real);
    default:
        throw Bad("\"{}\" is not a number format", format);
    }
}

// A picture of digits: "0" a digit that is always shown, "#" one shown when it counts, "," grouping, "." the
// fraction, "%" a hundredth; anything else stands as it is.
std::string Picture(const Number& number, std::string_view format)
{
    const size_t point = format.find('.');
    const std::string_view wholePart = format.substr(0, point);
    const std::string_view fractionPart = point == std::string_view::npos ? "" : format.substr(point + 1);
    int minWhole = 0;
    for (char c : wholePart)
        minWhole += c == '0';
    int minFraction = 0;
    int maxFraction = 0;
    for (char c : fractionPart) {
        // A "0" is a required place only while every place before it was required too, so this
        // must run before maxFraction grows. "0.0#" gives a minimum of 1 and a maximum of 2.
        minFraction += c == '0' && maxFraction == minFraction;
        maxFraction += c == '0' || c == '#';
    }
    const bool group = wholePart.find(',') != std::string_view::npos;
    const bool percent = format.find('%') != std::string_view::npos;

    // The percent factor is applied before rounding, so the places asked for are those of the
    // percentage: 0.125 with "0.0%" gives 12.5%.
    Digits digits = ToDigits(number.AsDouble() * (percent ? 100 : 1), maxFraction);
    // Rounded to the most places first, then cut back: 2.5 with "0.00#" goes from "500" to "50"
    // and prints 2.50.
    while (static_cast<int>(digits.fraction.size()) > minFraction && digits.fraction.back() == '0')
        digits.fraction.pop_back();
    // Without a "0" in the whole part a zero there is left out: 0.5 with "#.##" prints .5, and 0
    // with "#" prints nothing.
    if (digits.whole == "0" && minWhole == 0)
        digits.whole.clear();
    // Padding comes before grouping, so 7 with "0,000" becomes "0007" and prints 0,007.
    if (static_cast<int>(digits.whole.size()) < minWhole)
        digits.whole.insert(0, static_cast<size_t>(minWhole) - digits.whole.size(), '0');

    // Literals before the first digit place lead, the rest follow.
    std::string prefix;
    std::string suffix;
    bool seenDigit = false;
    for (char c : format) {
        // These marks shape the number and are not copied; "%" is absent here, so it scales the
        // value above and is also printed.
        if (c == '0' || c == '#' || c == ',' || c == '.') {
            seenDigit = true;
            continue;
        }
        (seenDigit ? suffix : prefix) += c;
    }
    // The sign goes before the leading literals: -5 with "$0" gives -$5.
    std::string text = digits.negative ? "-" : "";
    text += prefix;
    text += group ? Grouped(digits.whole) : digits.whole;
    if (!digits.fraction.empty())
        text += "." + digits.fraction;
    return text + suffix;
}

std::string FormatOne(const FormatArg& arg, std::string_view format)
{
    return std::visit(
        [format](const auto& value) -> std::string {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>) {
                // A string ignores its format, even one that would be an error for a number.
                return value;
            } else {
                if (format.empty()) {
                    if constexpr (std::is_same_v<V, long long>)
                        return std::to_string(value);
                    else
                        return fmt::format("{}", value);
                }
                Number number;
                if constexpr (std::is_same_v<V, long long>) {
                    number.integral = true;
                    number.integer = value;
                } else {
                    // Infinity and NaN have no digits to lay out, so they are printed before the
                    // format is even checked.
                    if (!std::isfinite(value))
                        return fmt::format("{}", value);
                    number.real = value;
                }
                if (std::optional<std::string> standard = Standard(number, format))
                    return *standard;
                // A picture with no digit place would print its literals and drop the number, so
                // it is refused.
                if (format.find_first_of("0#") == std::string_view::npos)
                    throw Bad("\"{}\" is not a number format", format);
                return Picture(number, format);
            }
        },
        arg.Value());
}

// Counts code points, so that a width lines up letters rather than bytes.
size_t Letters(std::string_view text)
{
    size_t count = 0;
    // In UTF-8 the bytes that continue a letter have the form 10xxxxxx, so "é", stored as C3 A9,
    // counts once.
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

// For example, {0,8:N1} with 1234.5 formats to "1,234.5", seven letters, and gets one space in
// front.
std::string Apply(std::string_view pattern, std::span<const FormatArg> args)
{
    std::string out;
    size_t at = 0;
    while (at < pattern.size()) {
        const char c = pattern[at];
        if (c == '}') {
            if (at + 1 < pattern.size() && pattern[at + 1] == '}') {
                out += '}';
                at += 2;
                continue;
            }
            throw Bad("a stray '}}' at {}", at);
        }
        if (c != '{') {
            // Copying byte by byte keeps UTF-8 intact, since no part of a multi-byte letter equals
            // a brace.
            out += c;
            ++at;
            continue;
        }
        if (at + 1 < pattern.size() && pattern[at + 1] == '{') {
            out += '{';
            at += 2;
            continue;
        }
        // The first closing brace ends the placeholder, so a format cannot contain one, not even
        // doubled.
        const size_t close = pattern.find('}', at);
        if (close == std::string_view::npos)
            throw Bad("a '{{' at {} is not closed", at);
        const std::string_view inside = pattern.substr(at + 1, close - at - 1);
        // Split at the colon before looking for the comma, so that the comma in {0:#,0} belongs to
        // the format and is not read as a width.
        const size_t colon = inside.find(':');
        const std::string_view head = inside.substr(0, colon);
        const std::string_view format = colon == std::string_view::npos ? "" : inside.substr(colon + 1);
        if (format.find('{') != std::string_view::npos)
            throw Bad("a '{{' inside the placeholder at {}", at);
        const size_t comma = head.find(',');
        const std::string_view indexText = Trim(head.substr(0, comma));
        int index = -1;
        const auto [indexEnd, indexError] =
            std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // from_chars stops quietly at the first character it cannot use, so without the end check
        // "1x" would pass as 1. It also accepts a minus sign, hence the test for negatives.
        if (indexText.empty() || indexError != std::errc() || indexEnd != indexText.data() + indexText.size() ||
            index < 0)
            throw Bad("\"{{{}}}\" has no argument number", inside);
        if (index >= static_cast<int>(args.size()))
            throw Bad("\"{{{}}}\" asks for argument {} of {}", inside, index, args.size());
        int width = 0;
        if (comma != std::string_view::npos) {
            const std::string_view widthText = Trim(head.substr(comma + 1));
            const auto [widthEnd, widthError] =
                std::from_chars(widthText.data(), widthText.data() + widthText.size(), width);
            // Compared on both sides, since the lowest int has no magnitude.
            if (widthText.empty() || widthError != std::errc() || widthEnd != widthText.data() + widthText.size() ||
                width < -1000 || width > 1000)
                throw Bad("\"{{{}}}\" has a bad width", inside);
        }
        const std::string text = FormatOne(args[static_cast<size_t>(index)], format);
        const size_t letters = Letters(text);
        // A width is a minimum: longer text is kept whole. A positive width pads on the left and a
        // negative one on the right.
        const size_t pad = static_cast<size_t>(std::abs(width)) > letters ? std::abs(width) - letters : 0;
        if (width > 0)
            out.append(pad, ' ');
        out += text;
        if (width < 0)
            out.append(pad, ' ');
        at = close + 1;
    }
    return out;
}

} // namespace

FormatOutcome FormatCompositeChecked(std::string_view pattern, std::span<const FormatArg> args)
{
    try {
        return {Apply(pattern, args), {}};
    } catch (const BadPattern& bad) {
        // The raw pattern stands in for the result, and text built before the error is discarded.
        return {std::string(pattern), bad.reason};
    }
}

std::string FormatCompositeArgs(std::string_view pattern, std::span<const FormatArg> args)
{
    FormatOutcome outcome = FormatCompositeChecked(pattern, args);
    if (!outcome.Ok())
        Console::Current().Error(fmt::format("Cannot format \"{}\": {}", pattern, outcome.error));
    return std::move(outcome.text);
}

std::string ToUpperText(std::string_view text)
{
    // g_utf8_strup needs valid UTF-8, so other bytes go through ToUpper instead.
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return ToUpper(text);
    // The result is a new GLib string that may be longer than the input, as "ß" becomes "SS"; it
    // is copied and then released with g_free.
    gchar* upper = g_utf8_strup(text.data(), static_cast<gssize>(text.size()));
    std::string result(upper);
    g_free(upper);
    return result;
}

} // namespace Engine
