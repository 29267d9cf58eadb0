/*
 * Opens one SQLite file, checks it and runs statements on it, with m_database doubling as the flag
 * for availability. An SQLite error goes through Fail, which logs it, closes the handle and sets
 * it to null; nothing here opens it again, so each later Run or Query returns at once. Run is
 * Query with the rows thrown away.
 */
#include "services/backends/ServiceDatabase.h"

#include "framework/core/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace ZorvKel3 {

namespace {

// Finalizes on every way out of Query, even after Fail has closed the connection: sqlite3_close_v2
// keeps it alive until its last statement is finalized.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

bool BindAll(sqlite3_stmt* statement, std::initializer_list<ServiceDatabase::Value> values)
{
    // SQLite counts parameters from 1, so the values {7, "a"} bind 7 to the first placeholder and
    // "a" to the second.
    int index = 1;
    for (const ServiceDatabase::Value& value : values) {
        const int result =
            std::holds_alternative<std::int64_t>(value)
                ? sqlite3_bind_int64(statement, index, std::get<std::int64_t>(value))
                : sqlite3_bind_text(statement, index, std::get<std::string>(value).data(),
                                    static_cast<int>(std::get<std::string>(value).size()), SQLITE_TRANSIENT);
        if (result != SQLITE_OK)
            return false;
        ++index;
    }
    return true;
}

} // namespace

ServiceDatabase::ServiceDatabase(std::string name, const std::filesystem::path& file, std::string_view schema)
    : m_name(std::move(name))
{
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // A failed open usually still leaves a handle, which holds the error text and must be closed;
    // Fail does that.
    if (sqlite3_open_v2(file.c_str(), &m_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Fail(m_database ? sqlite3_errmsg(m_database) : "out of memory");
        return;
    }
    sqlite3_busy_timeout(m_database, 200);
    if (sqlite3_db_readonly(m_database, "main") == 1) {
        Fail("the file is read-only");
        return;
    }
    const std::string setup = fmt::format("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; {}", schema);
    char* error = nullptr;
    if (sqlite3_exec(m_database, setup.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error ? error : sqlite3_errmsg(m_database);
        sqlite3_free(error);
        Fail(reason);
        return;
    }
    // A damaged page further in shows itself only when read; look once, so the service is honest from the start.
    const std::optional<std::vector<Row>> check = Query("PRAGMA quick_check");
    // A file in order answers one row, "ok". No value at all means that Query has already called
    // Fail, so the error is not logged twice.
    if (check && (check->empty() || check->front().empty() || check->front().front() != "ok"))
        Fail("the file is damaged");
}

ServiceDatabase::~ServiceDatabase()
{
    sqlite3_close_v2(m_database);
}

void ServiceDatabase::Fail(std::string_view reason)
{
    // The reason may point into the connection's own error text, so it is logged before the close.
    Log::Error(fmt::format("The {} is unavailable: {}", m_name, reason));
    sqlite3_close_v2(m_database);
    m_database = nullptr;
}

bool ServiceDatabase::Run(std::string_view sql, std::initializer_list<Value> values)
{
    return Query(sql, values).has_value();
}

std::optional<std::vector<ServiceDatabase::Row>> ServiceDatabase::Query(std::string_view sql,
                                                                        std::initializer_list<Value> values)
{
    if (!m_database)
        return std::nullopt;
    Statement statement;
    if (sqlite3_prepare_v2(m_database, sql.data(), static_cast<int>(sql.size()), &statement.handle, nullptr) !=
            SQLITE_OK ||
        !BindAll(statement.handle, values)) {
        Fail(sqlite3_errmsg(m_database));
        return std::nullopt;
    }
    std::vector<Row> rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.handle)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement.handle); ++column) {
            // The text is fetched before its length, as the conversion to text can change the byte
            // count. An integer arrives as digits, a NULL as an empty string.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.handle, column));
            row.emplace_back(text ? std::string(text, sqlite3_column_bytes(statement.handle, column)) : "");
        }
    }
    if (step != SQLITE_DONE) {
        Fail(sqlite3_errmsg(m_database));
        return std::nullopt;
    }
    return rows;
}

} // namespace ZorvKel3
