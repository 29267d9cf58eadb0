#pragma once

// The platform's games service that PlatformService stands on: sign-in of the local player, a one-time server code
// for the cloud's sign-in, achievements, leaderboard scores and saved games. Every answer arrives later through the
// main-thread queue. The local backend keeps everything in an SQLite file (games.sqlite in the data folder) under
// the local account (the `account` setting), and gives the game's own screens what they show.

#include "content/ZorvKel3.h"
#include "engine/platform/Current.h"
#include "services/backends/ServiceDatabase.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZorvKel3 {

struct AchievementState {
    std::string id;
    bool completed = false;
};

struct ScoreEntry {
    std::string player;
    std::int64_t score = 0;
};

class GamesBackend : public Engine::CurrentBackend<GamesBackend> {
public:
    virtual ~GamesBackend() = default;

    // The service's own log of what it does, for development.
    virtual void SetDebugLog(bool on) = 0;
    virtual void Authenticate(std::function<void(bool ok)> answer) = 0;
    // A local player exists and is signed in.
    virtual bool IsAuthenticated() const = 0;
    virtual std::string PlayerName() const = 0;
    // Empty when none can be given.
    virtual void RequestServerAuthCode(bool forceRefreshToken, std::function<void(std::string code)> answer) = 0;

    virtual void LoadAchievements(std::function<void(std::vector<AchievementState>)> answer) = 0;
    virtual void ReportAchievement(std::string id, double percent, std::function<void(bool ok)> answer) = 0;
    virtual void ReportScore(std::string leaderboardId, std::int64_t score, std::function<void(bool ok)> answer) = 0;

    // Saved games: the copy with the longest playtime wins a conflict, which a single machine never has.
    virtual void CommitSavedGame(std::string name, std::string data, std::function<void(bool ok)> answer) = 0;
    virtual void ReadSavedGame(std::string name, std::function<void(std::optional<std::string>)> answer) = 0;

    // What the leaderboard and achievement screens show, best first.
    virtual std::vector<ScoreEntry> TopScores(const std::string& leaderboardId, int count) = 0;
    virtual std::vector<AchievementState> Achievements() = 0;

    static std::unique_ptr<GamesBackend> MakeDefault();
};

class LocalGames : public GamesBackend {
public:
    static constexpr const char* FILE_NAME = "games.sqlite";

    LocalGames(const std::filesystem::path& file, std::string account);

    void SetDebugLog(bool on) override { m_debugLog = on; }
    void Authenticate(std::function<void(bool ok)> answer) override;
    bool IsAuthenticated() const override { return m_authenticated; }
    std::string PlayerName() const override { return m_account; }
    void RequestServerAuthCode(bool forceRefreshToken, std::function<void(std::string code)> answer) override;
    void LoadAchievements(std::function<void(std::vector<AchievementState>)> answer) override;
    void ReportAchievement(std::string id, double percent, std::function<void(bool ok)> answer) override;
    void ReportScore(std::string leaderboardId, std::int64_t score, std::function<void(bool ok)> answer) override;
    void CommitSavedGame(std::string name, std::string data, std::function<void(bool ok)> answer) override;
    void ReadSavedGame(std::string name, std::function<void(std::optional<std::string>)> answer) override;
    std::vector<ScoreEntry> TopScores(const std::string& leaderboardId, int count) override;
    std::vector<AchievementState> Achievements() override;

    int Authentications() const { return m_authentications; }

private:
    ServiceDatabase m_database;
    std::string m_account;
    bool m_authenticated = false;
    bool m_debugLog = false;
    int m_authentications = 0;
};

} // namespace ZorvKel3
