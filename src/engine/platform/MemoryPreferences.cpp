/*
 * Implements the preferences on a map from key to either an integer or a text, and makes this
 * store the default one. Writing replaces the whole entry, and reading checks which kind it holds.
 */
#include "engine/platform/MemoryPreferences.h"

namespace Engine {

std::unique_ptr<Preferences> Preferences::MakeDefault()
{
    return std::make_unique<MemoryPreferences>();
}

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const
{
    const auto found = m_values.find(key);
    // std::get throws when the variant holds the other kind, so that is tested first: after
    // SetString("a", "5"), GetInt("a", 7) gives 7.
    return found != m_values.end() && std::holds_alternative<int>(found->second) ? std::get<int>(found->second)
                                                                                 : defaultValue;
}

void MemoryPreferences::SetInt(std::string_view key, int value)
{
    // Overwrites an existing entry even when it held a text; emplace would keep the old one.
    m_values.insert_or_assign(std::string(key), value);
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto found = m_values.find(key);
    return found != m_values.end() && std::holds_alternative<std::string>(found->second)
               ? std::get<std::string>(found->second)
               : std::string(defaultValue);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value)
{
    m_values.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryPreferences::HasKey(std::string_view key) const
{
    // True for either kind, so GetInt may still give its default for a key that is present.
    return m_values.find(key) != m_values.end();
}

void MemoryPreferences::DeleteKey(std::string_view key)
{
    // Erasing end() is undefined, so a missing key is left alone.
    if (const auto found = m_values.find(key); found != m_values.end())
        m_values.erase(found);
}

void MemoryPreferences::DeleteAll()
{
    m_values.clear();
}

} // namespace Engine
