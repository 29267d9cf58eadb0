#pragma once

// The level lists: for each of the three modes, which levels exist, the file of each, whether it ends an episode
// and the mission that the map shows for it, with the highest playable levels. LoadLevel reads a level's file from
// the resources; a file that is not a sound level is logged once, with its key and cell, and gives none.

#include "content/LevelData.h"
#include "content/ZorvKel3.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace ZorvKel3 {

class LevelManager {
public:
    struct LevelInfo {
        explicit LevelInfo(int level = 0) : m_level(level) {}

        int m_level = 0;
        std::string m_file;
        bool m_episodeGoal = false;
        MissionType m_mission = MissionType::None;
    };

    using Mode = LevelData::Mode;

    // The last one constructed is the Instance; it stops being one when it goes.
    LevelManager();
    ~LevelManager();
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    static LevelManager* Instance() { return s_instance; }

    // The lists as the level-list file holds them; `source` names it in errors. Fails on a wrong type or a list
    // out of order, with the message naming the key.
    static Result<void> Read(LevelManager& into, const nlohmann::json& json, std::string_view source);

    std::optional<LevelData> LoadLevel(int level, Mode mode) const;
    const LevelInfo* FindLevel(int level, Mode mode) const;
    int GetMaxLevel(Mode mode) const;
    int GetServiceLevel(Mode mode) const;
    const LevelInfo* GetLevelInfo(int index, Mode mode) const;
    bool IsExistLevel(int level, Mode mode) const { return FindLevel(level, mode) != nullptr; }
    bool IsEpisodeGoal(int level, Mode mode) const;
    void SetMissionType(int level, Mode mode, MissionType missionType);

    std::string m_folder = "Level";
    int m_maxLevel = 500;
    int m_serviceLevel = 1000;
    std::vector<LevelInfo> m_levelList;
    int m_maxArcadeLevel = 10;
    std::string m_arcadeFolder = "Arcade";
    std::vector<LevelInfo> m_arcadeList;
    int m_maxGravityLevel = 50;
    std::string m_gravityFolder = "Gravity";
    std::vector<LevelInfo> m_gravityList;

private:
    const std::vector<LevelInfo>* List(Mode mode) const;
    int CappedLevel(Mode mode, int normalCap) const;

    static inline LevelManager* s_instance = nullptr;
};

} // namespace ZorvKel3
