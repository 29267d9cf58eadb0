/*
 * Declares a preferences store that holds both kinds of value in a single map, so a key cannot
 * have an integer and a text at once.
 */
#pragma once

// The preferences' twin: kept in memory, gone with the object.

#include "engine/core/Strings.h"
#include "engine/platform/Preferences.h"

#include <variant>

namespace Engine {

class MemoryPreferences : public Preferences {
public:
    // Default arguments follow the static type of the object, so these must stay equal to those in
    // Preferences.
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    // There is no lock, in line with the interface's main-thread rule.
    StringMap<std::variant<int, std::string>> m_values;
};

} // namespace Engine
