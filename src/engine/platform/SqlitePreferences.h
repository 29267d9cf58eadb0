#pragma once

// Stored preferences in an SQLite file (preferences.sqlite in the data folder), each change committed durably.
// A damaged file (not a database, a damaged page, a schema not ours) is set aside under a new name, one console line
// says so, and the preferences start empty; a file that cannot be opened at all leaves them in memory for this run.

#include "engine/platform/Preferences.h"

#include <filesystem>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqlitePreferences : public Preferences {
public:
    static constexpr const char* FILE_NAME = "preferences.sqlite";

    explicit SqlitePreferences(std::filesystem::path file);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    const std::filesystem::path& File() const { return m_file; }
    // Where a damaged file was set aside at opening, or empty.
    const std::filesystem::path& SetAsideFile() const { return m_setAside; }

private:
    struct Check {
        enum Outcome { Ok, Damaged, Unusable } outcome = Ok;
        std::string reason;
    };
    Check OpenAndCheck(const std::filesystem::path& file);
    void Close();
    void Prepare();
    sqlite3_stmt* Bind(sqlite3_stmt* statement, std::string_view key) const;
    void Run(sqlite3_stmt* statement, std::string_view what, std::string_view key);

    std::filesystem::path m_file;
    std::filesystem::path m_setAside;
    sqlite3* m_database = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
};

} // namespace Engine
