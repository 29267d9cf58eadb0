#pragma once

// The names of enumerators, for templates, settings and log lines. Only scoped enumerations with values from -1
// to 62 are covered; where two enumerators share a value, the first is the name.

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

namespace Detail {

constexpr int LOWEST_ENUMERATOR = -1;
constexpr int ENUMERATOR_RANGE = 64;

// The compiler spells the value as "Scope::Name", or as a cast of a number when it has no name.
template <auto VALUE>
constexpr std::string_view EnumeratorName()
{
    std::string_view text = __PRETTY_FUNCTION__;
    text = text.substr(text.find("VALUE = "));
    text = text.substr(0, text.find_first_of(";]"));
    const std::string_view name = text.substr(text.find_last_of(" :)") + 1);
    return name[0] == '-' || (name[0] >= '0' && name[0] <= '9') ? std::string_view() : name;
}

template <class E>
inline constexpr auto ENUMERATOR_NAMES = []<int... INDEX>(std::integer_sequence<int, INDEX...>)
{
    return std::array{EnumeratorName<static_cast<E>(INDEX + LOWEST_ENUMERATOR)>()...};
}
(std::make_integer_sequence<int, ENUMERATOR_RANGE>());

std::optional<int> FindEnumerator(std::span<const std::string_view> names, std::string_view name);

} // namespace Detail

template <class E>
concept Enumeration = std::is_enum_v<E>;

template <Enumeration E>
constexpr int ToInt(E value)
{
    return static_cast<int>(value);
}

// Empty for a value that has no name.
template <Enumeration E>
constexpr std::string_view EnumName(E value)
{
    const long index = static_cast<long>(value) - Detail::LOWEST_ENUMERATOR;
    return index >= 0 && index < Detail::ENUMERATOR_RANGE ? Detail::ENUMERATOR_NAMES<E>[index] : std::string_view();
}

// The enumerator of that name, in any letter case.
template <Enumeration E>
std::optional<E> ParseEnum(std::string_view name)
{
    const std::optional<int> value = Detail::FindEnumerator(Detail::ENUMERATOR_NAMES<E>, name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

} // namespace Engine
