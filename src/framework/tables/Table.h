#pragma once

// Design tables: lists of rows keyed by a text id, made as content and copied once at start-up by the table
// manager. `Table<>` is the base that the manager holds; `Table<T>` keeps its rows in authored order and by id.

#include "engine/core/Enum.h"
#include "engine/core/Strings.h"
#include "framework/ZorvFrame.h"
#include "framework/core/Log.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace ZorvFrame::Table {

// The base of table rows.
struct Element {
    virtual ~Element() = default;
    // Runs once, when the row is filed under its id.
    virtual void Update() {}

    std::string m_id;
};

template <class T = void>
class Table;

template <>
class Table<void> {
public:
    virtual ~Table() = default;

    // Writes the trace line "Initialize table - " with the table's type name.
    virtual void Initialize();
    // Not called by the game.
    virtual void Uninitialize();
    virtual int Count() const = 0;
    virtual std::unique_ptr<Element> CreateElement() const = 0;
    // The row at a list position, or none outside 0 to Count() - 1.
    virtual Element* IndexOf(int index) const = 0;
    // Appends a new empty row to the list, without filing it under an id.
    virtual Element* AddElement() = 0;
    // Takes the row off the list; Find still knows it.
    virtual void Delete(const Element* element) = 0;
    virtual Element* Find(std::string_view id) const = 0;

    // The working copy that the table manager initialises; the content it was made from stays as it is.
    virtual std::unique_ptr<Table<>> Clone() const = 0;

    template <class U>
    U* IndexOf(int index) const
    {
        return dynamic_cast<U*>(IndexOf(index));
    }

    // An enumerator by name in any letter case; a name that T does not have writes an Error line and gives
    // `defaultValue`.
    template <Engine::Enumeration E>
    static E EnumParse(std::string_view text, E defaultValue)
    {
        if (const std::optional<E> value = Engine::ParseEnum<E>(text))
            return *value;
        Log::Error("Requested name '" + std::string(text) + "' is not a value of " + Engine::TypeName(typeid(E)));
        return defaultValue;
    }

protected:
    std::string TypeName() const { return Engine::TypeName(typeid(*this)); }
};

template <class T>
class Table : public Table<> {
public:
    Table() = default;
    // A copy has rows of its own.
    Table(const Table& other)
    {
        for (const auto& row : other.m_tables)
            m_tables.push_back(std::make_shared<T>(*row));
    }
    Table& operator=(const Table&) = delete;

    // Files each row under its id in list order; the first row of an id wins and each later one writes an Error.
    void Initialize() override
    {
        Table<>::Initialize();
        for (const auto& row : m_tables) {
            if (m_dictionary.contains(row->m_id)) {
                Log::Error("An element with the same key already exists in the dictionary.\nKey: " + row->m_id);
                continue;
            }
            m_dictionary.emplace(row->m_id, row);
            row->Update();
        }
    }

    int Count() const override { return static_cast<int>(m_tables.size()); }
    std::unique_ptr<Element> CreateElement() const override { return std::make_unique<T>(); }
    T* IndexOf(int index) const override
    {
        return index >= 0 && index < Count() ? m_tables[static_cast<size_t>(index)].get() : nullptr;
    }
    using Table<>::IndexOf;
    T* AddElement() override { return m_tables.emplace_back(std::make_shared<T>()).get(); }
    void Delete(const Element* element) override
    {
        std::erase_if(m_tables, [element](const auto& row) { return row.get() == element; });
    }
    T* Find(std::string_view id) const override
    {
        const auto found = m_dictionary.find(id);
        return found == m_dictionary.end() ? nullptr : found->second.get();
    }
    // None for an empty id.
    template <class U>
    U* Find(std::string_view id) const
    {
        return id.empty() ? nullptr : dynamic_cast<U*>(Find(id));
    }

    // The rows as authored, for content and tests to fill.
    void Add(T row) { m_tables.push_back(std::make_shared<T>(std::move(row))); }

protected:
    // Shared with the dictionary, which keeps a row that Delete took off the list.
    std::vector<std::shared_ptr<T>> m_tables;
    Engine::StringMap<std::shared_ptr<T>> m_dictionary;
};

} // namespace ZorvFrame::Table
