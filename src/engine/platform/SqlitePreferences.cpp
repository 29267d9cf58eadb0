/*
 * Keeps preferences as key and value rows in one SQLite table and falls back step by step when the
 * file is bad. The constructor opens and checks the file, may move it away and open a new one, and
 * ends with an in-memory database if neither works; only then are the four statements prepared.
 * Getters and setters share these statements, so each use binds afresh and resets after stepping.
 * Without a database or a statement, getters return the caller's default and setters do nothing.
 */
#include "engine/platform/SqlitePreferences.h"

#include "engine/platform/Console.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Engine {

namespace {

constexpr int SCHEMA_VERSION = 1;
// `value` has no declared type, so SQLite keeps what was bound: the integer 12 and the text "12"
// stay different, which the type tests in GetInt and GetString rely on.
constexpr const char* CREATE_TABLE = "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

// The database's last error, as a reason.
std::string LastError(sqlite3* database)
{
    return database ? sqlite3_errmsg(database) : "out of memory";
}

bool Execute(sqlite3* database, const char* sql)
{
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs a query of one column and gives its rows as text; false on an error.
bool Query(sqlite3* database, const char* sql, std::vector<std::string>& rows)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // A NULL column becomes an empty string, since a std::string cannot be built from a null
        // pointer.
        rows.emplace_back(text ? text : "");
    }
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}

// Renames `from` to `to` unless `to` exists: false with errno EEXIST then.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // The kernel tests and renames in one step, so no other process can create `to` in between and
    // have it overwritten.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

// Moves the file and its journals to the first free "<stem>.damaged-N<extension>"; the new name, or empty.
std::filesystem::path SetAside(const std::filesystem::path& file)
{
    // For preferences.sqlite the first target is preferences.damaged-1.sqlite, then
    // preferences.damaged-2.sqlite if that is taken.
    const std::string stem = file.stem().string();
    const std::string extension = file.extension().string();
    for (int number = 1; number < 10000; ++number) {
        const std::filesystem::path target =
            file.parent_path() / fmt::format("{}.damaged-{}{}", stem, number, extension);
        std::error_code ignored;
        // A number whose journals remain without their database is skipped too, or SQLite would
        // pair those journals with the file moved there.
        if (std::filesystem::exists(target.string() + "-journal", ignored) ||
            std::filesystem::exists(target.string() + "-wal", ignored))
            continue;
        if (!RenameWithoutReplacing(file, target)) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        // Journals are found by name. Left behind, they would be taken for those of the new
        // database created at the old path.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            const std::filesystem::path companion = file.string() + suffix;
            if (std::filesystem::exists(companion, ignored))
                RenameWithoutReplacing(companion, target.string() + suffix);
        }
        return target;
    }
    return {};
}

} // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path file) : m_file(std::move(file))
{
    Check check = OpenAndCheck(m_file);
    if (check.outcome == Check::Damaged) {
        // The connection must be closed before the rename, or it would go on holding the file
        // under its new name.
        Close();
        m_setAside = SetAside(m_file);
        if (m_setAside.empty()) {
            check = {Check::Unusable,
                     fmt::format("damaged ({}), and cannot be set aside: {}", check.reason, std::strerror(errno))};
        } else {
            Console::Current().Warning(fmt::format("Preferences in {} were damaged ({}); set aside as {}, using "
                                                   "defaults",
                                                   m_file.string(), check.reason, m_setAside.filename().string()));
            // The path is free now, so this creates an empty file and its table. If this fails
            // too, the in-memory fallback below takes over.
            check = OpenAndCheck(m_file);
        }
    }
    if (check.outcome != Check::Ok) {
        Console::Current().Error(fmt::format("Preferences in {} cannot be used ({}); using defaults for this run",
                                             m_file.string(), check.reason));
        Close();
        // The in-memory database goes through the same steps, which create its table. If even that
        // fails, m_database stays null and Prepare is skipped.
        if (OpenAndCheck(":memory:").outcome != Check::Ok)
            Close();
    }
    if (m_database)
        Prepare();
}

SqlitePreferences::~SqlitePreferences()
{
    Close();
}

// Leaves the connection in m_database even when the check fails after opening, so the caller must
// Close before opening again.
SqlitePreferences::Check SqlitePreferences::OpenAndCheck(const std::filesystem::path& file)
{
    const int opened = sqlite3_open_v2(file.c_str(), &m_database,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        // A failed open can still give a handle. Its message belongs to the connection, so it is
        // copied before the close.
        std::string reason = LastError(m_database);
        sqlite3_close(m_database);
        m_database = nullptr;
        return {Check::Unusable, reason};
    }
    sqlite3_busy_timeout(m_database, 2000);
    // Plain result codes are needed by the comparison in `failed`: with extended ones, a variant
    // such as SQLITE_CORRUPT_VTAB would not equal SQLITE_CORRUPT.
    sqlite3_extended_result_codes(m_database, 0);

    // A file that is not a database, or a damaged one, says so at its first query; anything else is the system's.
    const auto failed = [this] {
        const int code = sqlite3_errcode(m_database);
        return Check{code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Check::Damaged : Check::Unusable,
                     LastError(m_database)};
    };
    std::vector<std::string> rows;
    if (!Query(m_database, "PRAGMA quick_check", rows))
        return failed();
    // A sound file gives the single row "ok"; otherwise the rows describe problems, and the first
    // serves as the reason.
    if (rows.empty() || rows[0] != "ok")
        return {Check::Damaged, rows.empty() ? "the integrity check gave nothing" : "integrity check: " + rows[0]};

    rows.clear();
    if (!Query(m_database, "PRAGMA user_version", rows) || rows.empty())
        return failed();
    const std::string version = rows[0];
    rows.clear();
    // The text primary key makes SQLite add an index named sqlite_autoindex_preferences_1. It is
    // left out so that a good file lists just "preferences".
    if (!Query(m_database, "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_autoindex%'", rows))
        return failed();

    // A new file has user_version 0 and no tables, and only then is the table created. Any other
    // file must match version, table and columns exactly, so one with version 2 counts as damaged.
    if (version == "0" && rows.empty()) {
        if (!Execute(m_database, CREATE_TABLE) ||
            !Execute(m_database, fmt::format("PRAGMA user_version = {}", SCHEMA_VERSION).c_str()))
            return failed();
    } else {
        std::vector<std::string> columns;
        if (version != std::to_string(SCHEMA_VERSION) || rows != std::vector<std::string>{"preferences"} ||
            !Query(m_database, "SELECT name FROM pragma_table_info('preferences')", columns) ||
            columns != std::vector<std::string>{"key", "value"})
            return {Check::Damaged, "not the schema of preferences"};
    }
    // SQLite does not store this setting in the file, so each connection has to set it again.
    if (!Execute(m_database, "PRAGMA synchronous = FULL"))
        return failed();
    return {Check::Ok, {}};
}

void SqlitePreferences::Close()
{
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some. Finalizing or closing null does nothing, so a second Close is harmless.
    for (sqlite3_stmt* statement : {m_select, m_insert, m_delete, m_deleteAll})
        sqlite3_finalize(statement);
    m_select = m_insert = m_delete = m_deleteAll = nullptr;
    sqlite3_close(m_database);
    m_database = nullptr;
}

void SqlitePreferences::Prepare()
{
    // On failure the statement stays null, which Bind, Run and DeleteAll take as nothing to do.
    const auto prepare = [this](const char* sql, sqlite3_stmt*& statement) {
        if (sqlite3_prepare_v3(m_database, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            Console::Current().Error(fmt::format("Preferences: cannot prepare \"{}\": {}", sql, LastError(m_database)));
    };
    prepare("SELECT value FROM preferences WHERE key = ?1", m_select);
    prepare("INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)", m_insert);
    prepare("DELETE FROM preferences WHERE key = ?1", m_delete);
    prepare("DELETE FROM preferences", m_deleteAll);
}

sqlite3_stmt* SqlitePreferences::Bind(sqlite3_stmt* statement, std::string_view key) const
{
    if (!statement)
        return nullptr;
    // SQLite refuses to bind to a statement that is still running, and a reset alone keeps the old
    // values, hence both calls.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // SQLITE_TRANSIENT makes SQLite copy the text, so the key need not outlive this call.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return statement;
}

// Steps a bound statement that returns no rows; `what` and `key` serve only the error message.
// Outside a transaction each such statement commits by itself.
void SqlitePreferences::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key)
{
    if (!statement)
        return;
    const int step = sqlite3_step(statement);
    if (step != SQLITE_DONE)
        Console::Current().Error(fmt::format("Preferences: cannot {} \"{}\": {}", what, key, LastError(m_database)));
    sqlite3_reset(statement);
}

int SqlitePreferences::GetInt(std::string_view key, int defaultValue) const
{
    sqlite3_stmt* statement = Bind(m_select, key);
    int value = defaultValue;
    if (statement && sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 stored = sqlite3_column_int64(statement, 0);
        // A stored 3000000000 does not fit a 32-bit int and gives the default instead of a wrapped
        // number.
        if (stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max())
            value = static_cast<int>(stored);
    }
    // The reset ends the read; a statement left on its row would keep the database locked against
    // other writers.
    if (statement)
        sqlite3_reset(statement);
    return value;
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const
{
    sqlite3_stmt* statement = Bind(m_select, key);
    std::string value(defaultValue);
    if (statement && sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // Taking the length from SQLite keeps zero bytes inside the text. The copy must come
        // before the reset, which invalidates `text`.
        value.assign(text, static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    }
    if (statement)
        sqlite3_reset(statement);
    return value;
}

// Looks at no type, so a key holding text is found here although GetInt gives its default for it.
bool SqlitePreferences::HasKey(std::string_view key) const
{
    sqlite3_stmt* statement = Bind(m_select, key);
    const bool found = statement && sqlite3_step(statement) == SQLITE_ROW;
    if (statement)
        sqlite3_reset(statement);
    return found;
}

void SqlitePreferences::SetInt(std::string_view key, int value)
{
    if (sqlite3_stmt* statement = Bind(m_insert, key)) {
        sqlite3_bind_int64(statement, 2, value);
        Run(statement, "store", key);
    }
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value)
{
    if (sqlite3_stmt* statement = Bind(m_insert, key)) {
        sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        Run(statement, "store", key);
    }
}

void SqlitePreferences::DeleteKey(std::string_view key)
{
    // Deleting an absent key still ends in SQLITE_DONE, so it reports no error.
    Run(Bind(m_delete, key), "delete", key);
}

void SqlitePreferences::DeleteAll()
{
    // This statement has no parameter for a key, so it is reset here instead of going through
    // Bind.
    if (m_deleteAll) {
        sqlite3_reset(m_deleteAll);
        Run(m_deleteAll, "delete", "all keys");
    }
}

} // namespace Engine
