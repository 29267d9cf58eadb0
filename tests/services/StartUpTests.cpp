/*
 * Checks how long the boot waits for a service and that no service can hold the game back for
 * good. An InitializeWait is polled once per frame and ends when its service is ready, when its
 * time is up or when the service does not exist; GaveUp tells a timeout from the other two.
 * FramesHeld counts the frames a wait lasts, and Stuck provides a service that must run into the
 * limit. The last two tests start the real services on local backends, once in full and once with
 * a cloud that cannot open.
 */
#include "services/ADManager.h"
#include "services/CloudService.h"
#include "services/FacebookManager.h"
#include "services/PlatformService.h"
#include "services/PushManager.h"
#include "services/SystemConfigure.h"
#include "support/services/ServiceTwins.h"

#include <gtest/gtest.h>

namespace ZorvKel3 {
namespace {

using ZorvFrame::PlatformService;
using ZorvFrame::PushManager;
using ZorvFrame::SystemConfigure;
using ZorvFrame::Ads::ADManager;

// A service that never becomes ready.
struct Stuck : SystemBehaviour<Stuck> {
    void Initialize() override {}
    // Stays false for good, so a wait on this type can end only through its time limit.
    bool IsInitialized() const { return false; }
};

// Polls once a frame, as the boot routine does; how many frames the wait held.
int FramesHeld(Testing::ServiceTwins& twins, InitializeWait& wait, float frame, int limit = 10000)
{
    // The frame runs before the poll, so a wait that ends at its first poll gives 0. The limit
    // stops a wait that never ends from hanging the test; the result is then the limit itself.
    int frames = 0;
    while (frames < limit) {
        twins.World().Frame(frame);
        if (!wait.KeepWaiting())
            return frames;
        ++frames;
    }
    return frames;
}

TEST(InitializeWait, ATimedWaitEndsOnlyPastItsLimit)
{
    Testing::ServiceTwins twins;
    twins.Make<Stuck>();
    // Frames of 1/16 s add up exactly: at 1.0 s the wait still holds; past it, it ends.
    InitializeWait wait("Stuck", ReadyFlagOf<Stuck>(), 1.0f, "Wait for initializing Stuck.");
    // The 16th poll comes at 16 x 0.0625 = 1.0 s and still holds; the 17th, at 1.0625 s, ends the
    // wait and is not counted. A limit of 2 s gives 32 in the same way.
    EXPECT_EQ(FramesHeld(twins, wait, 0.0625f), 16);
    EXPECT_TRUE(wait.GaveUp());
    EXPECT_EQ(twins.Count("Wait for initializing Stuck."), 1u);

    InitializeWait games("Stuck", ReadyFlagOf<Stuck>(), 2.0f, {});
    EXPECT_EQ(FramesHeld(twins, games, 0.0625f), 32);
}

// The services' own waits: the advertisements give up after 1 s, the games service after 2 s.
TEST(InitializeWait, TheAdvertisementWaitEndsAfterOneSecondAndTheGamesServiceWaitAfterTwo)
{
    // Both services are made but never initialized, so neither becomes ready. The second wait is
    // built after the first has run out and still lasts its full 32 frames, so time counts from
    // the wait and not from the start of the world.
    Testing::ServiceTwins twins;
    twins.Make<ADManager>();
    twins.Make<PlatformService>();
    ADManager::WaitForInitialize ads;
    EXPECT_EQ(FramesHeld(twins, ads, 0.0625f), 16);
    EXPECT_TRUE(ads.GaveUp());
    PlatformService::WaitForInitialize games;
    EXPECT_EQ(FramesHeld(twins, games, 0.0625f), 32);
    EXPECT_TRUE(games.GaveUp());
}

TEST(InitializeWait, AnUnlimitedWaitGivesUpAfterFiveSecondsAndTheGameGoesOn)
{
    Testing::ServiceTwins twins;
    twins.Make<Stuck>();
    InitializeWait wait("Stuck", ReadyFlagOf<Stuck>(), std::nullopt, {});
    // 0.1 has no exact binary form, so the sum after 50 frames may fall just below or just above 5
    // s. Both 50 and 51 are therefore accepted.
    const int frames = FramesHeld(twins, wait, 0.1f);
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 51);
    EXPECT_TRUE(wait.GaveUp());
    EXPECT_TRUE(twins.Logged("Stuck did not start within 5 s; the game goes on without it."));

    InitializeWait missing("PushManager", ReadyFlagOf<PushManager>(), std::nullopt, {});
    EXPECT_FALSE(missing.KeepWaiting()) << "a service that is not there is not waited for";
}

TEST(InitializeWait, TheWholeChainIsReadyWithinAFewFramesOnTheLocalBackends)
{
    Testing::ServiceTwins twins;
    auto& configure = twins.Make<SystemConfigure>("configure");
    auto& push = twins.Make<PushManager>("push");
    auto& ads = twins.Make<ADManager>("ads");
    auto& games = twins.Make<PlatformService>("games");
    auto& social = twins.Make<ZorvFrame::FacebookManager>("social");
    auto& cloud = twins.Make<ZorvFrame::CloudService>("cloud");

    int frames = 0;
    // Polls before it runs a frame, unlike FramesHeld, so a service that is ready at once costs no
    // frame. The GaveUp check is needed because a timeout would end the loop as well.
    const auto await = [&](auto wait) {
        while (wait.KeepWaiting()) {
            twins.World().Frame();
            ++frames;
        }
        EXPECT_FALSE(wait.GaveUp());
    };
    // Each service is started only when the one before it is ready. The frame count runs on
    // through all six, so the limit of 10 covers the whole chain and not a single service.
    configure.Initialize();
    await(SystemConfigure::WaitForInitialize());
    push.Initialize();
    await(PushManager::WaitForInitialize());
    ads.Initialize(false, {}, {}, {}, {}, {}, {});
    await(ADManager::WaitForInitialize());
    games.Initialize();
    await(PlatformService::WaitForInitialize());
    social.Initialize();
    await(ZorvFrame::FacebookManager::WaitForInitialize());
    cloud.Initialize();
    await(ZorvFrame::CloudService::WaitForInitialize());
    EXPECT_LE(frames, 10);
    EXPECT_TRUE(configure.IsCloudBackendInitialized());
}

TEST(InitializeWait, ACloudThatCannotStartDoesNotHoldTheBoot)
{
    Testing::ServiceTwins twins;
    // A folder where the cloud's database should be: it cannot open.
    twins.SetCloud(std::make_unique<LocalCloud>(twins.DataFolder()));
    auto& configure = twins.Make<SystemConfigure>();
    // Outside debug mode the configuration switches the console off; the test reads it.
    twins.Console().SetEnabled(true);
    configure.Initialize();
    SystemConfigure::WaitForInitialize wait;
    // A failed cloud start still counts as a finished one. The wait ends within two frames without
    // giving up, and the failure shows only in IsCloudBackendInitialized and the log.
    EXPECT_LE(FramesHeld(twins, wait, 1.0f / 60), 2);
    EXPECT_FALSE(wait.GaveUp());
    EXPECT_FALSE(configure.IsCloudBackendInitialized());
    EXPECT_EQ(twins.Count("Could not resolve all cloud backend dependencies: UnavailableOther"), 1u);
    EXPECT_EQ(CloudBackend::Current().ConfigValue("version_android"), "") << "no remote configuration";
}

} // namespace
} // namespace ZorvKel3
