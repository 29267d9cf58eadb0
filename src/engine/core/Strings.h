#pragma once

// Helpers for identifiers and data files. Letter case here means ASCII letters only.

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string_view Trim(std::string_view text);

// The trimmed pieces between any of the separators; empty pieces are dropped.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators = " \t\r\n");

// The name of a type with its namespaces, as it is written in code.
std::string TypeName(const std::type_info& type);

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// A map by name that can be searched with a view, without allocating.
template <class T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

} // namespace Engine
