#pragma once

// The SQLite file of one local service (the cloud, the games service, the store, analytics, push), in the data
// folder. A file that is damaged, read-only or cannot be opened makes that service unavailable: one error line says
// so, and every later call answers as a service that is not there, without touching the player's save or any
// other service. Main thread only; statements are short, so a call holds a frame for a fraction of a millisecond
// apart from the disk flush of a commit.

#include "content/ZorvKel3.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace ZorvKel3 {

class ServiceDatabase {
public:
    using Value = std::variant<std::int64_t, std::string>;
    using Row = std::vector<std::string>;

    // `schema` is run once at opening (CREATE TABLE IF NOT EXISTS ...). `name` names the service in the error line.
    ServiceDatabase(std::string name, const std::filesystem::path& file, std::string_view schema);
    ~ServiceDatabase();
    ServiceDatabase(const ServiceDatabase&) = delete;
    ServiceDatabase& operator=(const ServiceDatabase&) = delete;

    bool Available() const { return m_database != nullptr; }
    const std::string& Name() const { return m_name; }

    // A statement with its parameters bound in order; false (and the service unavailable) on an error.
    bool Run(std::string_view sql, std::initializer_list<Value> values = {});
    // The rows of a query as text; none on an error.
    std::optional<std::vector<Row>> Query(std::string_view sql, std::initializer_list<Value> values = {});

private:
    void Fail(std::string_view reason);

    std::string m_name;
    sqlite3* m_database = nullptr;
};

} // namespace ZorvKel3
