/*
 * Keeps analytics events and user properties in a local SQLite file. Start opens the gate for
 * writing, and until then both writing methods drop what they are given. Event parameters are
 * stored as one JSON text per row, which Events parses back into pairs, and each successful insert
 * also trims the oldest rows.
 */
#include "services/backends/AnalyticsBackend.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Folders.h"

#include <nlohmann/json.hpp>

namespace ZorvKel3 {

namespace {

// Safe to repeat on an existing file through IF NOT EXISTS. AUTOINCREMENT never reuses an
// identifier, so order by id is order of arrival, on which trimming and Events rely. The primary
// key on user_properties lets a new value replace the old one.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL,"
    " name TEXT NOT NULL, parameters TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS user_properties (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";

} // namespace

LocalAnalytics::LocalAnalytics(const std::filesystem::path& file) : m_database("local analytics", file, SCHEMA) {}

void LocalAnalytics::Start(AnalyticsSetup /*setup*/)
{
    // The setup is not used. If the database is unavailable the backend stays unstarted, and later
    // events vanish without an error.
    m_started = m_database.Available();
}

void LocalAnalytics::LogEvent(AnalyticsEvent event)
{
    if (!m_started)
        return;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    // A repeated parameter name keeps its last value. Text must be valid UTF-8, or dump throws
    // below.
    for (const auto& [name, value] : event.parameters)
        parameters[name] = value;
    // Trims only after a successful insert. With a newest id of 10001, rows up to id 1 go, leaving
    // 10000.
    if (m_database.Run("INSERT INTO events (time, name, parameters) VALUES (?, ?, ?)",
                       {Engine::Clock::Current().Local().Format(), std::move(event.name), parameters.dump()}))
        m_database.Run("DELETE FROM events WHERE id <= (SELECT max(id) FROM events) - ?",
                       {static_cast<std::int64_t>(MAX_EVENTS)});
}

void LocalAnalytics::SetUserProperty(std::string key, std::string value)
{
    if (m_started)
        m_database.Run("INSERT OR REPLACE INTO user_properties VALUES (?, ?)", {std::move(key), std::move(value)});
}

std::vector<AnalyticsEvent> LocalAnalytics::Events()
{
    std::vector<AnalyticsEvent> events;
    for (const auto& row : m_database.Query("SELECT name, parameters FROM events ORDER BY id")
                               .value_or(std::vector<ServiceDatabase::Row>())) {
        AnalyticsEvent& event = events.emplace_back();
        event.name = row[0];
        // Parsing without exceptions turns damaged text into a non-object, so such an event keeps
        // its name and has no parameters.
        const auto parameters = nlohmann::ordered_json::parse(row[1], nullptr, false);
        if (parameters.is_object()) {
            for (const auto& [name, value] : parameters.items())
                event.parameters.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
    return events;
}

std::map<std::string, std::string> LocalAnalytics::UserProperties()
{
    // A failed query gives an empty map, the same as having no properties.
    std::map<std::string, std::string> properties;
    for (const auto& row :
         m_database.Query("SELECT key, value FROM user_properties").value_or(std::vector<ServiceDatabase::Row>()))
        properties[row[0]] = row[1];
    return properties;
}

std::unique_ptr<AnalyticsBackend> AnalyticsBackend::MakeDefault()
{
    return std::make_unique<LocalAnalytics>(Engine::Folders::Current().Data() / LocalAnalytics::FILE_NAME);
}

} // namespace ZorvKel3
