/*
 * Swaps the current settings, folders and service backends for local ones while a test runs, and
 * puts the former ones back afterwards. The constructor keeps what the swaps return, and the
 * destructor undoes them in reverse order. In between, a test plays frames, which also run the
 * queued main-thread work, and searches the captured log.
 */
#include "support/services/ServiceTwins.h"

#include "framework/core/Log.h"
#include "support/framework/LogLines.h"

#include <algorithm>
#include <thread>

namespace ZorvKel3::Testing {

namespace {

Engine::Settings SettingsFor(Engine::Platform platform, std::string account, const std::filesystem::path& data)
{
    Engine::Settings settings = Engine::Settings::MakeDefault();
    settings.platform = platform;
    settings.account = std::move(account);
    settings.dataDir = data;
    settings.cloudUrl.clear();
    return settings;
}

Engine::Folders FoldersIn(const std::filesystem::path& data)
{
    Engine::Folders folders = Engine::Folders::FromEnvironment(data);
    folders.cache = data / "cache";
    folders.resources = data / "resources";
    return folders;
}

} // namespace

ServiceTwins::ServiceTwins(Engine::Platform platform, std::string account)
    : m_previousSettings(Engine::Settings::SetCurrent(SettingsFor(platform, account, m_data.Path()))),
      m_previousFolders(Engine::Folders::SetCurrent(FoldersIn(m_data.Path())))
{
    Engine::MainThread::Clear();
    ZorvFrame::Log::SetLevel(ZorvFrame::Log::Level::Trace);
    m_drainWork = m_world->AddPhaseWork(Engine::FramePhase::MainThreadQueue, [] { Engine::MainThread::Drain(); });

    // The raw pointer is taken before the move, because `cloud` is null once the slot owns the
    // backend.
    auto cloud = std::make_unique<LocalCloud>(m_data / LocalCloud::FILE_NAME);
    m_cloud = cloud.get();
    m_previousCloud = CloudBackend::SetCurrent(std::move(cloud));
    m_gamesScope =
        std::make_unique<Engine::ScopedCurrent<GamesBackend, LocalGames>>(m_data / LocalGames::FILE_NAME, account);
    m_games = &**m_gamesScope;
    m_socialScope = std::make_unique<Engine::ScopedCurrent<SocialLogin, LocalSocialLogin>>(account);
    m_social = &**m_socialScope;
    auto push = std::make_unique<LocalPush>();
    m_push = push.get();
    m_previousPush = PushBackend::SetCurrent(std::move(push));
    m_analyticsScope =
        std::make_unique<Engine::ScopedCurrent<AnalyticsBackend, LocalAnalytics>>(m_data / LocalAnalytics::FILE_NAME);
    m_analytics = &**m_analyticsScope;
}

ServiceTwins::~ServiceTwins()
{
    // Objects go first, while the backends and folders are still the test's own; emptying the
    // queue next keeps waiting callbacks from running after them.
    m_world->Clear();
    Engine::MainThread::Clear();
    m_analyticsScope.reset();
    PushBackend::SetCurrent(std::move(m_previousPush));
    m_socialScope.reset();
    m_gamesScope.reset();
    CloudBackend::SetCurrent(std::move(m_previousCloud));
    // Drops whatever was queued while the backends were being taken down.
    Engine::MainThread::Clear();
    Engine::Folders::SetCurrent(std::move(m_previousFolders));
    Engine::Settings::SetCurrent(std::move(m_previousSettings));
    ZorvFrame::Log::SetLevel(ZorvFrame::Log::Level::Trace);
}

// The result of SetCurrent is dropped, so the replaced backend is not kept; m_previousCloud still
// holds the one from before the test. With a backend that is no LocalCloud, m_cloud becomes null
// and Cloud() must not be called.
void ServiceTwins::SetCloud(std::unique_ptr<CloudBackend> cloud)
{
    m_cloud = dynamic_cast<LocalCloud*>(cloud.get());
    CloudBackend::SetCurrent(std::move(cloud));
}

void ServiceTwins::SetPush(std::unique_ptr<LocalPush> push)
{
    m_push = push.get();
    PushBackend::SetCurrent(std::move(push));
}

// The condition is tested before the first frame and again after each one, so one that already
// holds plays no frame. The limit runs on the steady clock, not the virtual one, and the short
// sleep gives other threads and processes time to answer.
bool ServiceTwins::FramesUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        m_world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<std::string> ServiceTwins::Messages() const
{
    return ZorvFrame::Testing::Messages(*m_console);
}

// Counts whole messages that are equal to `message`; Logged() accepts a part of one.
size_t ServiceTwins::Count(const std::string& message) const
{
    return std::ranges::count(Messages(), message);
}

bool ServiceTwins::Logged(const std::string& part) const
{
    return std::ranges::any_of(Messages(),
                               [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

} // namespace ZorvKel3::Testing
