// The costs that the game's data must keep low: a level is loaded while the loading screen shows, and the whole
// player record is enciphered at every save.

#include "content/ContentsSetting.h"
#include "content/LevelManager.h"
#include "content/Player.h"
#include "engine/platform/Folders.h"
#include "framework/codecs/Crypto.h"
#include "support/engine/PlatformTwins.h"

#include <benchmark/benchmark.h>

using namespace ZorvKel3;

namespace {

// At most 1 ms: read, parse and check the largest shipped level.
void LoadLevel(benchmark::State& state)
{
    Engine::Testing::PlatformTwins twins;
    const std::filesystem::path resources = Engine::Folders::FindResources(Engine::Folders::ExecutableFolder());
    Result<std::unique_ptr<ContentsSetting>> contents =
        ContentsSetting::Read(resources / ContentsSetting::CONTENTS_FILE);
    if (!contents) {
        state.SkipWithError(contents.Error().message.c_str());
        return;
    }
    Engine::Folders folders = Engine::Folders::Current();
    folders.resources = resources;
    const Engine::ScopedValue<Engine::Folders> scoped(folders);
    const LevelManager& levels = (*contents)->m_levelManager;
    for (auto _ : state) {
        std::optional<LevelData> level = levels.LoadLevel(5, LevelData::Mode::Normal);
        if (!level) {
            state.SkipWithError("level 5 does not load");
            return;
        }
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(LoadLevel)->Unit(benchmark::kMicrosecond);

// At most 2 ms, the disk flush apart: serialise and encipher a record of 1,000 levels.
void SaveRecord(benchmark::State& state)
{
    Engine::Testing::PlatformTwins twins;
    Player player;
    for (int level = 1; level <= 1000; ++level) {
        Player::Level record(level);
        record.m_result = level % 4;
        player.m_levelRecords.push_back(record);
    }
    player.m_episodeRecords = std::vector<int>{20, 40, 60, 80, 100};
    player.m_firstOpen = "2025-01-15";
    for (auto _ : state) {
        const std::string cipher = ZorvFrame::Crypto::Encrypt(player.Serialize(), Player::FILE_PASSWORD());
        benchmark::DoNotOptimize(cipher.data());
    }
}
BENCHMARK(SaveRecord)->Unit(benchmark::kMicrosecond);

} // namespace
