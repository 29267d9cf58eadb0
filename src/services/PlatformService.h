#pragma once

// The platform's games service (Google Play Games on Android, Game Center on iOS): it signs the player in, keeps the
// configured achievements and leaderboards, reports leaderboard scores and opens the service's own achievement and
// leaderboard screens. Its sign-in is also the first half of the cloud sign-in with either provider. The game
// reports to two leaderboards, by category: "Level" and "Arcade".

#include "content/ZorvKel3.h"
#include "framework/core/Singletons.h"
#include "services/InitializeWait.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZorvFrame {

class PlatformService : public SystemBehaviour<PlatformService> {
public:
    using ResultCallback = std::function<void(bool)>;

    struct Achievement {
        std::string m_name;
        int m_goalPoint = 0;
        std::string m_iosId;
        std::string m_androidId;
        bool IsCompleted = false;

        const std::string& Id() const;
    };

    struct Leaderboard {
        std::string m_category;
        std::string m_googleId;
        std::string m_iosId;

        const std::string& Id() const;
    };

    class WaitForInitialize : public ZorvKel3::InitializeWait {
    public:
        WaitForInitialize()
            : InitializeWait("PlatformService", ZorvKel3::ReadyFlagOf<PlatformService>(), 2.0f,
                             "Wait for initializing PlatformService.")
        {
        }
    };

    PlatformService();

    void Initialize() override;
    void SignIn(ResultCallback resultCallback, bool isForced);
    void SignOut() {}
    void ReportLeaderboard(std::string_view id, long score);
    const Leaderboard* GetLeaderboard(std::string_view id) const;
    void OpenLeaderboards();
    void OpenAchievements();
    void UpdateAchievement(std::string_view id, int points);
    void OpenReview(ResultCallback callback);
    void Save(std::string fileName, std::string data, ResultCallback callback);
    void Load(std::string fileName, std::function<void(std::optional<std::string>)> callback);
    // The one-time code for the cloud's sign-in; empty when none could be had.
    void RequestServerAuthCode(bool forceRefreshToken, std::function<void(std::string)> callback);

    bool IsInitialized() const { return m_isInitialized; }
    bool IsLoadedFromCloud() const { return m_isLoadedFromCloud; }
    bool IsAuthenticated() const { return m_isAuthenticated; }
    const std::vector<Achievement>& Achievements() const { return m_achievements; }

    // The editor-made lists.
    void SetAchievements(std::vector<Achievement> achievements) { m_achievements = std::move(achievements); }
    void SetLeaderboards(std::vector<Leaderboard> leaderboards) { m_leaderBoards = std::move(leaderboards); }

protected:
    void OnAwakeSingleton() override;

private:
    struct LoadedAchievement {
        std::string id;
        bool completed = false;
    };
    void OnLoadAchievements(const std::vector<LoadedAchievement>& list);
    void PrepareLeaderboards();
    void OpenScreen(bool leaderboards);
    Engine::Routine ReportAtEndOfFrame(bool result, ResultCallback callback);
    Engine::Routine Reviewing(ResultCallback callback);

    bool m_isInitialized = false;
    bool m_isLoadedFromCloud = false;
    bool m_isAuthenticated = false;
    std::vector<Achievement> m_achievements;
    std::optional<std::map<std::string, size_t>> m_achievementsDict;
    std::vector<Leaderboard> m_leaderBoards;
    std::map<std::string, Leaderboard> m_leaderBoardTable;
    std::string m_saveData;
    ResultCallback m_saveCallback;
    std::function<void(std::optional<std::string>)> m_loadCallback;
};

} // namespace ZorvFrame
