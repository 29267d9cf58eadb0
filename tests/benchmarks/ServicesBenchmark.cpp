#include "framework/codecs/TxtCompression.h"
#include "services/ADManager.h"
#include "services/AnalyticsManagecr.h"
#include "services/CloudService.h"
#include "services/FacebookManager.h"
#include "services/PlatformService.h"
#include "services/PushManager.h"
#include "services/SystemConfigure.h"
#include "support/services/ServiceTwins.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

using namespace ZorvKel3;

namespace {

using ZorvFrame::CloudService;
using ZorvFrame::FacebookManager;
using ZorvFrame::PlatformService;
using ZorvFrame::PushManager;
using ZorvFrame::SystemConfigure;
using ZorvFrame::Ads::ADManager;

struct Services {
    Services()
        : configure(twins.Make<SystemConfigure>("configure")),
          push(twins.Make<PushManager>("push")),
          ads(twins.Make<ADManager>("ads")),
          games(twins.Make<PlatformService>("games")),
          social(twins.Make<FacebookManager>("social")),
          cloud(twins.Make<CloudService>("cloud"))
    {
    }

    // The boot chain on the local backends; the frames that it took.
    int Boot()
    {
        int frames = 0;
        const auto await = [&](auto wait) {
            while (wait.KeepWaiting()) {
                twins.World().Frame();
                ++frames;
            }
        };
        configure.Initialize();
        await(SystemConfigure::WaitForInitialize());
        push.Initialize();
        await(PushManager::WaitForInitialize());
        ads.Initialize(false, {}, {}, {}, {}, {}, {});
        await(ADManager::WaitForInitialize());
        games.Initialize();
        await(PlatformService::WaitForInitialize());
        social.Initialize();
        await(FacebookManager::WaitForInitialize());
        cloud.Initialize();
        await(CloudService::WaitForInitialize());
        return frames;
    }

    ZorvKel3::Testing::ServiceTwins twins;
    SystemConfigure& configure;
    PushManager& push;
    ADManager& ads;
    PlatformService& games;
    FacebookManager& social;
    CloudService& cloud;
};

// The whole start-up chain with the local backends; "frames" is what the boot waited, which must stay within 10.
void BM_ServiceStartUpChain(benchmark::State& state)
{
    int frames = 0;
    for (auto _ : state) {
        Services services;
        frames = services.Boot();
        benchmark::DoNotOptimize(frames);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ServiceStartUpChain)->Unit(benchmark::kMillisecond);

// The time that this thread has spent running, in milliseconds. Other work on a busy machine does not count in it,
// and neither does a wait for the disk.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One call of each kind the game makes during play, with the frame that delivers its answer. "p99_ms" must stay
// under 2 ms; "max_ms" is the slowest on the wall clock, which for the SQLite services is a commit's flush to disk
// (or another program taking the core), and "max_cpu_ms" the slowest in this thread's own time, which must stay
// under 2 ms too.
template <class Call>
void MeasureCalls(benchmark::State& state, Call call)
{
    Services services;
    services.Boot();
    services.cloud.SignIn(CloudService::AuthType::GooglePlay, {});
    services.twins.World().Frames(5);
    std::vector<double> spent;
    double maxCpu = 0;
    int index = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadMilliseconds();
        call(services, index++);
        services.twins.World().Frame();
        maxCpu = std::max(maxCpu, ThreadMilliseconds() - cpuStart);
        spent.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(spent.begin(), spent.end());
    state.counters["p99_ms"] = spent[spent.size() * 99 / 100];
    state.counters["max_ms"] = spent.back();
    state.counters["max_cpu_ms"] = maxCpu;
}

void BM_CloudSave(benchmark::State& state)
{
    const std::string record = TxtCompression::Compress(std::string(20000, '{'));
    MeasureCalls(state, [&](Services& services, int) { services.cloud.Save(record, true); });
}
BENCHMARK(BM_CloudSave)->Unit(benchmark::kMicrosecond);

void BM_CloudLoad(benchmark::State& state)
{
    MeasureCalls(state, [](Services& services, int) { services.cloud.Load([](bool, std::string, std::string) {}); });
}
BENCHMARK(BM_CloudLoad)->Unit(benchmark::kMicrosecond);

void BM_LeaderboardAndAnalytics(benchmark::State& state)
{
    MeasureCalls(state, [](Services& services, int index) {
        services.games.ReportLeaderboard("Level", index);
        AnalyticsManagecr::LEVEL_CLEAR(index);
    });
}
BENCHMARK(BM_LeaderboardAndAnalytics)->Unit(benchmark::kMicrosecond);

void BM_Advertisements(benchmark::State& state)
{
    MeasureCalls(state, [](Services& services, int) {
        services.ads.IsReadyToRewardAdvertising();
        services.ads.ShowBanner();
        services.ads.HideBanner();
        services.ads.ShowInterstitial();
        services.twins.Cards().PressClose();
    });
}
BENCHMARK(BM_Advertisements)->Unit(benchmark::kMicrosecond);

} // namespace
