#pragma once

// The one player record: coins, badges, items, the piggy bank, lobby event unlocks, the daily features' day stamps,
// the daily quest, level and episode records and a few flags, with the rules that read and change it. The rules are
// class-wide and work on Instance. They change the record in memory, and the caller saves once a change is
// committed; the few that save by themselves say so.
//
// The save file holds the record as JSON, enciphered with the build's pass phrase. A player never loses progress:
// a file that cannot be deciphered or read as a record is kept beside the save under a new name before a new player
// is written; a file that cannot be read because of the system is never written over; every write goes through the
// atomic writer; a replacement must be a record; short arrays are widened; and balances stop at the largest int.

#include "content/ContentsSetting.h"
#include "content/Rewards.h"
#include "content/ZorvKel3.h"
#include "engine/platform/Result.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ZorvKel3 {

// Which balance a point operation means.
enum class PointType : int { None = 0, GamePoint = 1, Badge = 2 };

class Player {
public:
    class Level {
    public:
        enum class State : int { NoPlay = 0, Play = 1, Clear = 2 };

        explicit Level(int level = 0) : m_level(level) {}
        void CopyFrom(const Level& other) { *this = other; }
        bool operator==(const Level&) const = default;

        int m_level = 0;
        int m_result = 0;
    };

    static constexpr const char* FILE_NAME = "velloran.player";
    // What a save file that could not be read is kept as, beside it: "velloran.player.damaged-1" and on.
    static constexpr const char* DAMAGED_SUFFIX = ".damaged-";
    static constexpr int ARRAY_SIZE = 7;

    // The pass phrase of the save file, a setting of the build.
    static std::string_view FILE_PASSWORD();

    static Player* Instance() { return s_instance.get(); }
    static bool IsValid() { return s_instance != nullptr; }

    static bool Load();
    // False when nothing was written: a failed write, or a save file that could not be read at load.
    static bool Save();
    static std::filesystem::path SaveFilePath();
    static std::string ToJson();
    // Writes a record's JSON over the save file, enciphered; refuses, with ErrorKind::Damaged, text that is not a
    // record.
    static Result<void> ReplaceData(std::string_view json);
    static void CreateNewPlayer();
    static void PrepareStage();
    // Forgets the record and the run's state (free mode, reserved boosters, flags), as a new start of the program.
    static void ResetRun();

    void Initialize();

    // The record as the save file holds it, keys in their order.
    std::string Serialize() const;
    // A record from its JSON: any key order, unknown keys skipped, missing keys at their defaults. Fails on text
    // that is not a JSON object. A known key of the wrong type keeps its default with one Error line naming it, or,
    // when `strict`, fails the whole record.
    static Result<std::unique_ptr<Player>> Parse(std::string_view json, bool strict = false);

    // The system configuration's free mode: spending succeeds without spending.
    static void SetFreeMode(bool on) { s_freeMode = on; }
    static bool IsFreeMode() { return s_freeMode; }

    // Coins and badges.
    static int GamePoints();
    static void AddGamePoint(int amount);
    static bool ConsumeGamePoint(int amount);
    static int ClearBadges();
    static int BadgePonints();
    static void AddClearBadges(int amount);
    static bool ConsumeBadgePoint(int amount);
    static int GetRequiredBadgesToReward();
    static void OpenGiftBox(int cost);

    // Items.
    static int GetItemCount(ItemType itemType);
    static int GetItemCount(const ItemDef& item) { return GetItemCount(item.m_type); }
    static bool IsConsumable(const ItemDef& item) { return GetItemCount(item) > 0; }
    static void AddItem(ItemType itemType, int count);
    static bool ConsumeItem(ItemType itemType, int requiredCount);
    static bool ConsumeItem(const ItemDef& item, int price);
    static bool IsUnlockableItem(ItemType itemType);
    static bool IsUsableItem(ItemType itemType);
    static ItemType HasNewUnlockedItem();
    static void UnlockItem(ItemType itemType);
    static bool IsUsableRandomBurster();

    static void AddReward(const Reward& reward);

    // Boosters and extra moves for the next level.
    static void ReserveBooster(ItemType itemType) { s_reservedBoosters.insert(itemType); }
    static void CancelBooster(ItemType itemType) { s_reservedBoosters.erase(itemType); }
    static bool IsReservedBooster(ItemType itemType) { return s_reservedBoosters.contains(itemType); }
    static void ClearReservedBoosters() { s_reservedBoosters.clear(); }
    static bool IsReservedExtraMoves() { return s_reservedExtraMoves; }
    static void SetIsReservedExtraMoves(bool value) { s_reservedExtraMoves = value; }

    // Levels.
    static int LastLevel();
    static int CurrentLevel();
    static void SetCurrentLevel(int level);
    static Level::State GetClearState(int level);
    static std::optional<Level> GetClearInfo(int level);
    static int GetClearStars(int level);
    static int StageClear(int level, int grade);
    static bool IsEpisodeClear(int level);
    static void ClearEpisode(int level);
    static int BestArcadeScore();
    static void SetBestArcadeScore(int score);
    static bool IsUnlockedArcade();
    static void SetIsUnlockedArcade(bool value);
    static bool IsCompletedReview();
    static void CompletedReview();

    // Piggy bank.
    static bool IsUsablePiggyBank();
    static int PiggySavingsAmount();
    static std::string PiggyExpirationDate();
    static bool IsOpenablePiggyBank();
    static void PiggySavings(int amount);
    static bool IsPiggyTimePaused() { return s_piggyTimePaused; }
    static void SetIsPiggyTimePaused(bool value) { s_piggyTimePaused = value; }
    static void PiggyReset();
    static void UpdatePiggyBank();

    // Lobby events.
    static bool IsUsableEvent(EventType eventType);
    static bool IsUnlockableEvent(EventType eventType);
    static void UnlockEvent(EventType eventType);
    static void PrepareEvents();
    static void Update();
    static bool OpenableEventPopup();
    static void UpdateEventPopupDay();

    // Daily gift.
    static bool IsAvailableDailyRewards();
    static bool IsNewAttendance();
    static void AttendanceCompleted();
    static int DaysAttended();
    static int RecentlyAttendedDay();

    // Free gifts.
    static bool IsAvailableGetFree();
    static bool IsUsableGetFree();
    static int GetFreeRecentlyDay();
    static int GetFreeWatchCount();
    static void GetFreeIncWatch();
    static void GetFreeReset();

    // Free spin.
    static bool IsAvailableFreeSpin();
    static bool UsableFreeSpin();
    static void UsedFreeSpin();
    static int RecentlySpinDay();

    // Invite friends.
    static bool IsAvailableInviteFriends();
    static bool UsableInviteFriends();
    static void InviteFriendsCompleted();
    static int RecentlyInviteDay();

    // Daily quest.
    static bool DQuestIsActivated();
    static int DQuestDayOfWeek();
    static int DQuestProgress();
    static const DailyQuest* DQuestCurrent();
    static bool DQuestIsCompleted();
    static bool DQuestIsRewarded();
    static bool DQuestIsClaimable();
    static void DQuestReset();
    static void DQuestUpdate();
    static void DQuestIncProgress(int amount);
    static void DQuestCollectBadge(int amount) { DQuestIncProgress(amount); }
    static void DQuestClaim();

    // The persisted fields, in the order of the save file.
    int m_gamePoints = 0;
    int m_badgePoints = 0;
    int m_clearBadges = 0;
    int m_piggySavingsAmount = 0;
    std::string m_piggyExpirationDate;
    std::vector<int> m_items = std::vector<int>(ARRAY_SIZE, 0);
    std::vector<bool> m_itemsUnlock = std::vector<bool>(ARRAY_SIZE, false);
    int m_giftBoxOpen = 0;
    std::vector<bool> m_eventsUnlock = std::vector<bool>(ARRAY_SIZE, false);
    int m_getFreeRecentlyDay = 0;
    int m_getFreeWatchCount = 0;
    int m_dqDayOfWeek = -1;
    int m_dqProgress = 0;
    bool m_dqRewarded = false;
    // Read by no rule: a stored value is not read back, so these are written as they start.
    int m_candies = 0;
    std::vector<std::string> m_rewarded;
    int m_recentlyInviteDay = -1;
    std::vector<Level> m_levelRecords;
    // None when a stored record lacks it; Initialize makes it.
    std::optional<std::vector<int>> m_episodeRecords;
    unsigned int m_cumulativeScore = 0;
    bool m_reviewComplted = false;
    bool m_unlockedArcade = false;
    int m_arcadeBestScore = 0;
    int m_daysAttended = 0;
    int m_recentlyAttendedDay = 0;
    int m_recentlySpinDay = 0;
    int m_spinCount = 0; // read by no rule, like m_candies
    int m_eventPopupDay = 0;
    std::string m_firstOpen;
    unsigned int m_growPackDisplayTime = 0;
    bool m_tutorialLobby = false;
    bool m_tutorialHero = false;

private:
    // The record that the rules read: Instance, or a blank one before the first load.
    static Player& Record();
    // True when a save may be written over the file.
    static bool SavingAllowed();

    static inline std::unique_ptr<Player> s_instance;
    static inline bool s_freeMode = false;
    static inline bool s_piggyTimePaused = false;
    static inline bool s_reservedExtraMoves = false;
    static inline std::set<ItemType> s_reservedBoosters;
    static inline int s_curLevel = -1;
    // Why the save file must not be written over this run; empty when it may.
    static inline std::string s_saveRefusal;
};

} // namespace ZorvKel3
