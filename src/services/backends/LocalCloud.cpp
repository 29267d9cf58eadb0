/*
 * Stores user records and configuration values in two SQLite tables and posts each outcome to the
 * main thread. Queries run inside the call, and the posted closures hold only the outcome, not the
 * backend, so they need no Lifetime check. PublishConfig is the exception: it returns its result
 * directly, and FetchConfigValues finds what it wrote.
 */
#include "services/backends/LocalCloud.h"

#include "engine/platform/MainThread.h"

namespace ZorvKel3 {

namespace {

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS records (path TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS config (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";

// The key of a record: user id ab12 gives users/ab12. Reading and writing must both build it here,
// or a saved record would not be found again.
std::string RecordPath(std::string_view userId)
{
    return std::string(CloudBackend::USERS) + "/" + std::string(userId);
}

} // namespace

LocalCloud::LocalCloud(const std::filesystem::path& file) : m_database("local cloud", file, SCHEMA) {}

void LocalCloud::CheckDependencies(std::function<void(DependencyStatus)> answer)
{
    const DependencyStatus status =
        m_database.Available() ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    Engine::MainThread::Post([answer = std::move(answer), status] { answer(status); });
}

void LocalCloud::ReadUser(std::string userId, std::function<void(ReadOutcome)> answer)
{
    ReadOutcome outcome;
    // The id is a bound value, never part of the statement.
    const auto rows = m_database.Query("SELECT value FROM records WHERE path = ?", {RecordPath(userId)});
    // A failed query leaves the state at its default, Faulted. A user without a record is no
    // failure: the read is Completed with exists false, so a caller can tell a new account from an
    // unavailable database.
    if (!rows) {
        outcome.fault = "the local cloud is unavailable";
    } else {
        outcome.state = TaskState::Completed;
        outcome.exists = !rows->empty();
        if (outcome.exists)
            outcome.value = rows->front().front();
    }
    Engine::MainThread::Post([answer = std::move(answer), outcome = std::move(outcome)] { answer(outcome); });
}

void LocalCloud::WriteUser(std::string userId, std::string json, std::function<void(WriteOutcome)> answer)
{
    WriteOutcome outcome;
    // Replaces the whole JSON text of the user; nothing is merged with the earlier record.
    outcome.ok = m_database.Run("INSERT OR REPLACE INTO records (path, value) VALUES (?, ?)",
                                {RecordPath(userId), std::move(json)});
    if (!outcome.ok)
        outcome.fault = "the local cloud is unavailable";
    Engine::MainThread::Post([answer = std::move(answer), outcome = std::move(outcome)] { answer(outcome); });
}

bool LocalCloud::PublishConfig(std::string_view key, std::string_view value)
{
    return m_database.Run("INSERT OR REPLACE INTO config (key, value) VALUES (?, ?)",
                          {std::string(key), std::string(value)});
}

void LocalCloud::FetchConfigValues(std::function<void(std::optional<std::map<std::string, std::string>>)> answer)
{
    std::optional<std::map<std::string, std::string>> values;
    if (const auto rows = m_database.Query("SELECT key, value FROM config")) {
        // Made before the rows are read, so an empty table answers with an empty map, while
        // nullopt is left to mean that the fetch failed.
        values.emplace();
        for (const auto& row : *rows)
            (*values)[row[0]] = row[1];
    }
    Engine::MainThread::Post([answer = std::move(answer), values = std::move(values)] { answer(values); });
}

} // namespace ZorvKel3
