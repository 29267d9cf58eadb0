/*
 * Turns the authored tables into initialised working copies and finds them again by their dynamic
 * type.
 */
#include "framework/tables/TableManager.h"

namespace ZorvFrame {

void TableManager::Initialize()
{
    if (m_initialized)
        return;
    m_initialized = true;
    for (const auto& asset : m_tables) {
        if (!asset)
            continue;
        std::unique_ptr<Table::Table<>> copy = asset->Clone();
        copy->Initialize();
        // The key is the copy's dynamic type; a second table of that type is not filed.
        m_tableDict.try_emplace(typeid(*copy), std::move(copy));
    }
}

Table::Table<>* TableManager::GetInstance(std::type_index type) const
{
    const auto found = m_tableDict.find(type);
    return found == m_tableDict.end() ? nullptr : found->second.get();
}

} // namespace ZorvFrame
