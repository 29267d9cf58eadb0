/*
 * Keeps one account's scores, achievements and saved games in SQLite and posts the answers to the
 * main thread. The database work is done inside the call itself; only the answer waits in the
 * queue. Authenticate has to come first: until it sets m_authenticated, the writes, the saved-game
 * read and the server code are refused. Listing achievements and top scores does not look at the
 * sign-in.
 */
#include "services/backends/GamesBackend.h"

#include "engine/platform/Folders.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Settings.h"
#include "framework/core/Log.h"
#include "services/backends/CloudBackend.h"

#include <fmt/format.h>

namespace ZorvKel3 {

namespace {

// The writes below rest on these primary keys: they make a repeated report replace or update its
// row instead of adding one, and the ON CONFLICT clause of ReportScore must name exactly the key
// of scores. IF NOT EXISTS leaves a table that is already in the file as it is, so a column
// changed here does not reach existing files.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
    " PRIMARY KEY (leaderboard, player));"
    "CREATE TABLE IF NOT EXISTS achievements (player TEXT NOT NULL, id TEXT NOT NULL, completed INTEGER NOT NULL,"
    " PRIMARY KEY (player, id));"
    "CREATE TABLE IF NOT EXISTS saved_games (player TEXT NOT NULL, name TEXT NOT NULL, data TEXT NOT NULL,"
    " PRIMARY KEY (player, name));";

// Captures the answer and its value but no backend, so it may run after the backend is gone. The
// answer must not be empty, since it is called without a test.
template <class Answer, class Value>
void Later(Answer answer, Value value)
{
    Engine::MainThread::Post([answer = std::move(answer), value = std::move(value)] { answer(value); });
}

} // namespace

LocalGames::LocalGames(const std::filesystem::path& file, std::string account)
    : m_database("local games service", file, SCHEMA), m_account(std::move(account))
{
}

void LocalGames::Authenticate(std::function<void(bool ok)> answer)
{
    ++m_authentications;
    // Decided anew on each call, so a later failure also signs the player out.
    m_authenticated = m_database.Available() && !m_account.empty();
    if (m_debugLog)
        Log::Trace(fmt::format("[LOCAL GAMES] {} signed in: {}", m_account, m_authenticated));
    Later(std::move(answer), m_authenticated);
}

void LocalGames::RequestServerAuthCode(bool /*forceRefreshToken*/, std::function<void(std::string code)> answer)
{
    // An empty code is the refusal. The refresh flag changes nothing here.
    Later(std::move(answer), m_authenticated ? CloudBackend::LocalToken(m_account) : std::string());
}

void LocalGames::LoadAchievements(std::function<void(std::vector<AchievementState>)> answer)
{
    Later(std::move(answer), Achievements());
}

void LocalGames::ReportAchievement(std::string id, double percent, std::function<void(bool ok)> answer)
{
    // Only completion is kept, not progress: 99.9 is stored as 0 and 100 as 1.
    const bool ok = m_authenticated && m_database.Run("INSERT OR REPLACE INTO achievements VALUES (?, ?, ?)",
                                                      {m_account, std::move(id), percent >= 100.0 ? 1 : 0});
    Later(std::move(answer), ok);
}

void LocalGames::ReportScore(std::string leaderboardId, std::int64_t score, std::function<void(bool ok)> answer)
{
    // A leaderboard keeps each player's best.
    const bool ok = m_authenticated &&
                    m_database.Run("INSERT INTO scores VALUES (?, ?, ?) ON CONFLICT (leaderboard, player) DO UPDATE "
                                   "SET score = max(score, excluded.score)",
                                   {leaderboardId, m_account, score});
    // The id is copied into the bound values above, not moved, because this line still prints it.
    if (m_debugLog)
        Log::Trace(fmt::format("[LOCAL GAMES] Score {} on {}: {}", score, leaderboardId, ok ? "kept" : "refused"));
    Later(std::move(answer), ok);
}

void LocalGames::CommitSavedGame(std::string name, std::string data, std::function<void(bool ok)> answer)
{
    const bool ok = m_authenticated && m_database.Run("INSERT OR REPLACE INTO saved_games VALUES (?, ?, ?)",
                                                      {m_account, std::move(name), std::move(data)});
    Later(std::move(answer), ok);
}

void LocalGames::ReadSavedGame(std::string name, std::function<void(std::optional<std::string>)> answer)
{
    std::optional<std::string> data;
    if (m_authenticated) {
        const auto rows = m_database.Query("SELECT data FROM saved_games WHERE player = ? AND name = ?",
                                           {m_account, std::move(name)});
        // Tells a failure from an absence: no sign-in or a failed query leaves nullopt, while a
        // name never saved gives an empty string.
        if (rows)
            data = rows->empty() ? std::string() : rows->front().front();
    }
    Later(std::move(answer), std::move(data));
}

std::vector<ScoreEntry> LocalGames::TopScores(const std::string& leaderboardId, int count)
{
    std::vector<ScoreEntry> entries;
    // Equal scores are ordered by player name, so the list is stable between calls. SQLite takes a
    // negative LIMIT as no limit.
    const auto rows =
        m_database.Query("SELECT player, score FROM scores WHERE leaderboard = ? ORDER BY score DESC, player LIMIT ?",
                         {leaderboardId, static_cast<std::int64_t>(count)});
    // A failed query ends as an empty list, the same as a leaderboard without scores.
    for (const auto& row : rows.value_or(std::vector<ServiceDatabase::Row>()))
        entries.push_back({row[0], std::stoll(row[1])});
    return entries;
}

std::vector<AchievementState> LocalGames::Achievements()
{
    std::vector<AchievementState> states;
    const auto rows =
        m_database.Query("SELECT id, completed FROM achievements WHERE player = ? ORDER BY id", {m_account});
    // Rows come back as text, and ReportAchievement writes just 1 or 0, so comparing with "1" is
    // enough.
    for (const auto& row : rows.value_or(std::vector<ServiceDatabase::Row>()))
        states.push_back({row[0], row[1] == "1"});
    return states;
}

std::unique_ptr<GamesBackend> GamesBackend::MakeDefault()
{
    return std::make_unique<LocalGames>(Engine::Folders::Current().Data() / LocalGames::FILE_NAME,
                                        Engine::Settings::Current().account);
}

} // namespace ZorvKel3
