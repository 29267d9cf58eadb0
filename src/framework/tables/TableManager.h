#pragma once

// Holds the game's design tables for the whole run. The boot scene hands it the table content; Initialize makes a
// working copy of each, initialises it and files it under its type, once per run.

#include "framework/ZorvFrame.h"
#include "framework/core/Singletons.h"
#include "framework/tables/Table.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ZorvFrame {

class TableManager : public SystemBehaviour<TableManager> {
public:
    // The table content, as the scene sets it; each table type once.
    void SetTables(std::vector<std::unique_ptr<Table::Table<>>> tables) { m_tables = std::move(tables); }
    void AddTable(std::unique_ptr<Table::Table<>> table) { m_tables.push_back(std::move(table)); }

    // Later calls do nothing.
    void Initialize() override;
    bool Initialized() const { return m_initialized; }

    // The working copy of that type, or none.
    Table::Table<>* GetInstance(std::type_index type) const;
    template <class T>
    T* GetInstance() const
    {
        return static_cast<T*>(GetInstance(typeid(T)));
    }

private:
    std::vector<std::unique_ptr<Table::Table<>>> m_tables;
    std::unordered_map<std::type_index, std::unique_ptr<Table::Table<>>> m_tableDict;
    bool m_initialized = false;
};

} // namespace ZorvFrame
