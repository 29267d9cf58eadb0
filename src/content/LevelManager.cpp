/*
 * Keeps a list of level entries for each of the three modes, fills them from a parsed JSON index
 * and loads a single level's file on request. Read runs first, since lookups search the lists it
 * fills; a mode without a list yields null, zero or false rather than an error. LoadLevel goes
 * from a level number to its entry, then to a path under that mode's folder, and hands the text to
 * LevelData::Parse. It keeps no copy, so each call reads the file again. The level caps rest on
 * the ascending order that Read enforces.
 */
#include "content/LevelManager.h"

#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "framework/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace ZorvKel3 {

// The newest manager becomes the shared instance, replacing an earlier one.
LevelManager::LevelManager()
{
    s_instance = this;
}

LevelManager::~LevelManager()
{
    // If a second manager has been built since, s_instance points to that one and must survive
    // this destructor.
    if (s_instance == this)
        s_instance = nullptr;
}

// Null for a value that is not a playable mode, such as _MAX, so callers test the pointer before
// use.
const std::vector<LevelManager::LevelInfo>* LevelManager::List(Mode mode) const
{
    switch (mode) {
    case Mode::Normal:
        return &m_levelList;
    case Mode::Arcade:
        return &m_arcadeList;
    case Mode::Gravity:
        return &m_gravityList;
    default:
        return nullptr;
    }
}

// Each failure is logged and gives nullopt. An entry without a file name is treated like a level
// that is not listed.
std::optional<LevelData> LevelManager::LoadLevel(int level, Mode mode) const
{
    const LevelInfo* info = FindLevel(level, mode);
    if (!info || info->m_file.empty()) {
        Log::Error("Invalid level file path - level: " + std::to_string(level));
        return std::nullopt;
    }
    // FindLevel has already turned away modes without a list, so the last branch can only mean
    // Gravity.
    const std::string& folder =
        mode == Mode::Normal ? m_folder : (mode == Mode::Arcade ? m_arcadeFolder : m_gravityFolder);
    const std::string path = folder + "/" + info->m_file;

    const std::optional<std::filesystem::path> file = Folders::Current().Resource(path);
    if (!file) {
        Log::Error("Invalid level file path - path: " + path);
        return std::nullopt;
    }
    const Result<std::string> text = Files::ReadText(*file);
    if (!text) {
        Log::Error(text.Is(ErrorKind::Absent) ? "Invalid level file path - path: " + path
                                              : "Invalid level file - " + path + ": " + text.Error().message);
        return std::nullopt;
    }
    // The path goes in as the source name, so the parser's message already names the file and is
    // logged as it stands.
    Result<LevelData> parsed = LevelData::Parse(*text, path);
    if (!parsed) {
        Log::Error(parsed.Error().message);
        return std::nullopt;
    }
    return std::move(parsed).Value();
}

// The pointer leads into the list itself and dangles once Read refills that list.
const LevelManager::LevelInfo* LevelManager::FindLevel(int level, Mode mode) const
{
    const std::vector<LevelInfo>* list = List(mode);
    if (!list)
        return nullptr;
    const auto found =
        std::find_if(list->begin(), list->end(), [level](const LevelInfo& info) { return info.m_level == level; });
    return found == list->end() ? nullptr : &*found;
}

// The smaller of the configured cap and the last listed level: a cap of 50 with a list ending at
// 40 gives 40. The last entry is the highest because the list ascends. `normalCap` counts for
// Normal alone, so GetMaxLevel and GetServiceLevel agree in the other modes.
int LevelManager::CappedLevel(Mode mode, int normalCap) const
{
    const std::vector<LevelInfo>* list = List(mode);
    if (!list || list->empty())
        return 0;
    const int cap = mode == Mode::Normal ? normalCap : (mode == Mode::Arcade ? m_maxArcadeLevel : m_maxGravityLevel);
    return std::min(cap, list->back().m_level);
}

int LevelManager::GetMaxLevel(Mode mode) const
{
    return CappedLevel(mode, m_maxLevel);
}

int LevelManager::GetServiceLevel(Mode mode) const
{
    return CappedLevel(mode, m_serviceLevel);
}

// Takes a zero-based position, not a level number: with levels 1, 2 and 5 listed, index 2 gives
// level 5.
const LevelManager::LevelInfo* LevelManager::GetLevelInfo(int index, Mode mode) const
{
    const std::vector<LevelInfo>* list = List(mode);
    if (!list || index < 0 || index >= static_cast<int>(list->size()))
        return nullptr;
    return &(*list)[static_cast<size_t>(index)];
}

bool LevelManager::IsEpisodeGoal(int level, Mode mode) const
{
    const LevelInfo* info = FindLevel(level, mode);
    return info && info->m_episodeGoal;
}

void LevelManager::SetMissionType(int level, Mode mode, MissionType missionType)
{
    // Chosen again here because List hands out const lists. The change stays in memory, and an
    // unlisted level is ignored.
    std::vector<LevelInfo>* list = mode == Mode::Normal    ? &m_levelList
                                   : mode == Mode::Arcade  ? &m_arcadeList
                                   : mode == Mode::Gravity ? &m_gravityList
                                                           : nullptr;
    if (!list)
        return;
    const auto found =
        std::find_if(list->begin(), list->end(), [level](const LevelInfo& info) { return info.m_level == level; });
    if (found != list->end())
        found->m_mission = missionType;
}

// Writes straight into `into` while checking, so after a failure the values read before the bad
// key remain there. An absent key leaves its field as it was.
Result<void> LevelManager::Read(LevelManager& into, const nlohmann::json& json, std::string_view source)
{
    const auto fail = [&](std::string_view key, std::string_view what) {
        return Engine::Fail(ErrorKind::Damaged, fmt::format("Invalid level list - {}: \"{}\": {}", source, key, what));
    };
    if (!json.is_object())
        return fail("(file)", "is not an object");

    for (const auto& [key, target] :
         {std::pair{"m_folder", &into.m_folder}, std::pair{"m_arcadeFolder", &into.m_arcadeFolder},
          std::pair{"m_gravityFolder", &into.m_gravityFolder}}) {
        if (const auto found = json.find(key); found != json.end()) {
            if (!found->is_string())
                return fail(key, "is not a text");
            *target = found->get<std::string>();
        }
    }
    for (const auto& [key, target] :
         {std::pair{"m_maxLevel", &into.m_maxLevel}, std::pair{"m_serviceLevel", &into.m_serviceLevel},
          std::pair{"m_maxArcadeLevel", &into.m_maxArcadeLevel},
          std::pair{"m_maxGravityLevel", &into.m_maxGravityLevel}}) {
        if (const auto found = json.find(key); found != json.end()) {
            if (!found->is_number_integer())
                return fail(key, "is not a whole number");
            *target = found->get<int>();
        }
    }
    for (const auto& [key, target] :
         {std::pair{"m_levelList", &into.m_levelList}, std::pair{"m_arcadeList", &into.m_arcadeList},
          std::pair{"m_gravityList", &into.m_gravityList}}) {
        const auto found = json.find(key);
        if (found == json.end())
            continue;
        if (!found->is_array())
            return fail(key, "is not a list");
        target->clear();
        for (const nlohmann::json& entry : *found) {
            // On a value that is not an object, find returns end(), so looking up the key before
            // the type check is harmless.
            const auto level = entry.find("m_level");
            // Good entries are already appended, so the list's size is the zero-based position of
            // the bad one.
            if (!entry.is_object() || level == entry.end() || !level->is_number_integer())
                return fail(key, fmt::format("entry {} has no \"m_level\"", target->size()));
            LevelInfo info(level->get<int>());
            // Strictly ascending, so a repeated level number fails too.
            if (!target->empty() && info.m_level <= target->back().m_level)
                return fail(key, fmt::format("level {} is out of ascending order", info.m_level));
            if (const auto file = entry.find("m_file"); file != entry.end()) {
                if (!file->is_string())
                    return fail(key, fmt::format("level {}: \"m_file\" is not a text", info.m_level));
                info.m_file = file->get<std::string>();
            }
            if (const auto goal = entry.find("m_episodeGoal"); goal != entry.end()) {
                if (!goal->is_boolean())
                    return fail(key, fmt::format("level {}: \"m_episodeGoal\" is not true or false", info.m_level));
                info.m_episodeGoal = goal->get<bool>();
            }
            if (const auto mission = entry.find("m_mission"); mission != entry.end()) {
                // Compared as long long before narrowing to int; otherwise 4294967297 could wrap
                // to 1 and pass the range check.
                if (!mission->is_number_integer() || mission->get<long long>() < 0 || mission->get<long long>() > 43)
                    return fail(key, fmt::format("level {}: \"m_mission\" is not a MissionType", info.m_level));
                info.m_mission = static_cast<MissionType>(mission->get<int>());
            }
            target->push_back(std::move(info));
        }
    }
    return {};
}

} // namespace ZorvKel3
