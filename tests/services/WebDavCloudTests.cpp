#include "framework/codecs/TxtCompression.h"
#include "services/CloudService.h"
#include "services/FacebookManager.h"
#include "services/PlatformService.h"
#include "services/SystemConfigure.h"
#include "services/backends/WebDavCloud.h"
#include "support/services/NginxServer.h"
#include "support/services/ServiceTwins.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

namespace ZorvKel3 {
namespace {

using AuthType = ZorvFrame::CloudService::AuthType;
using LoadFault = ZorvFrame::CloudService::LoadFault;
using ZorvFrame::CloudService;
using namespace std::chrono_literals;

// One machine: its own data folder, signed in to a WebDAV cloud with the account "alice".
struct Machine {
    explicit Machine(WebDavCloud::Options options)
    {
        twins.SetCloud(std::make_unique<WebDavCloud>(std::move(options)));
        twins.Make<ZorvFrame::PlatformService>("games").Initialize();
        cloud = &twins.Make<CloudService>("cloud");
        twins.World().Frame();
        std::optional<bool> signedIn;
        cloud->SignIn(AuthType::GooglePlay, [&](bool ok) { signedIn = ok; });
        twins.FramesUntil([&] { return signedIn.has_value(); });
        EXPECT_EQ(signedIn, true);
    }

    std::optional<bool> Save(const std::string& plainJson)
    {
        std::optional<bool> written;
        EXPECT_TRUE(cloud->Save(TxtCompression::Compress(plainJson), true, [&](bool ok) { written = ok; }));
        twins.FramesUntil([&] { return written.has_value(); });
        return written;
    }

    struct Loaded {
        bool ok = false;
        std::string date;
        std::string player;
    };
    Loaded Load()
    {
        std::optional<Loaded> loaded;
        EXPECT_TRUE(cloud->Load([&](bool ok, std::string date, std::string player) {
            EXPECT_FALSE(loaded.has_value()) << "a load answers once";
            loaded = Loaded{ok, std::move(date), std::move(player)};
        }));
        twins.FramesUntil([&] { return loaded.has_value(); });
        EXPECT_TRUE(loaded.has_value());
        return loaded.value_or(Loaded{});
    }

    Testing::ServiceTwins twins;
    CloudService* cloud = nullptr;
};

WebDavCloud::Options Options(const std::string& url, const std::filesystem::path& netrc,
                             std::chrono::milliseconds timeout = WebDavCloud::TRANSFER_LIMIT)
{
    return {url, netrc, timeout};
}

TEST(WebDavCloud, CarriesProgressFromOneMachineToAnother)
{
    Testing::NginxServer server;
    ASSERT_TRUE(server.Running());
    const auto netrc = server.WriteNetrc(Testing::NginxServer::PASSWORD);
    std::string savedDate;
    {
        Machine first(Options(server.Url("dav"), netrc));
        EXPECT_EQ(first.Save(R"({"coins":1250,"level":37})"), true);
        savedDate = first.cloud->LatestSavedTime();
        EXPECT_FALSE(savedDate.empty());
    }

    const std::filesystem::path stored = server.Root() / "dav" / "users" / CloudBackend::UserIdFor("alice");
    std::ifstream file(stored);
    const nlohmann::json record = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(record.is_object()) << stored;
    EXPECT_EQ(record["date"], savedDate);

    Machine second(Options(server.Url("dav/"), netrc));
    const Machine::Loaded loaded = second.Load();
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.date, savedDate);
    EXPECT_EQ(loaded.player, R"({"coins":1250,"level":37})");
    EXPECT_EQ(second.Load().player, loaded.player) << "a second load reads the same copy";
}

TEST(WebDavCloud, ACloudThatCannotBeReachedFailsTheSaveAndTheLoad)
{
    Testing::NginxServer server;
    ASSERT_TRUE(server.Running());
    Testing::SilentServer silent;
    const auto right = server.WriteNetrc(Testing::NginxServer::PASSWORD);
    const auto wrong = server.WriteNetrc("not-the-password");

    const struct {
        const char* what;
        std::string url;
        std::filesystem::path netrc;
        const char* logged;
    } cases[] = {
        {"a wrong password", server.Url("dav"), wrong, "refused the credentials (HTTP 401)"},
        {"no password", server.Url("dav"), server.Root() / "no-netrc", "refused the credentials (HTTP 401)"},
        {"a server that is down", fmt::format("http://127.0.0.1:{}/dav", Testing::NginxServer::ClosedPort()), right,
         "onnect"},
        {"a server that goes silent", fmt::format("http://127.0.0.1:{}/dav", silent.Port()), right, "timed out"},
        {"a server error", server.Url("broken"), right, "HTTP 500"},
    };
    for (const auto& [what, url, netrc, logged] : cases) {
        Machine machine(Options(url, netrc, 600ms));
        machine.cloud->SetLatestSavedTime("2025-01-01 00:00:00");
        EXPECT_EQ(machine.Save(R"({"coins":1})"), false) << what;
        EXPECT_EQ(machine.cloud->LatestSavedTime(), "2025-01-01 00:00:00") << what;

        const Machine::Loaded loaded = machine.Load();
        EXPECT_FALSE(loaded.ok) << what;
        EXPECT_EQ(machine.cloud->LastLoadFault(), LoadFault::Unreachable) << what;
        EXPECT_TRUE(machine.twins.Logged(logged)) << what;
        for (const std::string& line : machine.twins.Messages())
            EXPECT_EQ(line.find(Testing::NginxServer::PASSWORD), std::string::npos) << line;
    }
}

TEST(WebDavCloud, ACertificateThatNobodySignedIsRefused)
{
    Testing::NginxServer server(Testing::NginxServer::Scheme::Https);
    ASSERT_TRUE(server.Running());
    Machine machine(Options(server.Url("dav"), server.WriteNetrc(Testing::NginxServer::PASSWORD)));
    EXPECT_EQ(machine.Save(R"({"coins":1})"), false);
    EXPECT_FALSE(machine.Load().ok);
    EXPECT_EQ(machine.cloud->LastLoadFault(), LoadFault::Unreachable);
    EXPECT_TRUE(machine.twins.Logged("certificate"));
    EXPECT_FALSE(std::filesystem::exists(server.Root() / "dav" / "users" / CloudBackend::UserIdFor("alice")));
}

TEST(WebDavCloud, ARubbishCopyIsDamagedAndAnOversizedOneIsRefused)
{
    Testing::NginxServer server;
    ASSERT_TRUE(server.Running());
    Machine machine(Options(server.Url("dav"), server.WriteNetrc(Testing::NginxServer::PASSWORD)));
    const std::filesystem::path stored = server.Root() / "dav" / "users" / CloudBackend::UserIdFor("alice");
    std::filesystem::create_directories(stored.parent_path());

    EXPECT_TRUE(machine.Load().ok) << "no copy yet";

    std::ofstream(stored) << "<html>this is no record</html>";
    EXPECT_FALSE(machine.Load().ok);
    EXPECT_EQ(machine.cloud->LastLoadFault(), LoadFault::Damaged);

    std::ofstream(stored) << std::string(WebDavCloud::MAX_BODY + 1, 'x');
    EXPECT_FALSE(machine.Load().ok);
    EXPECT_EQ(machine.cloud->LastLoadFault(), LoadFault::Unreachable);
    EXPECT_TRUE(machine.twins.Logged("larger than 16777216 bytes"));
}

TEST(WebDavCloud, ReadsTheRemoteConfiguration)
{
    Testing::NginxServer server;
    ASSERT_TRUE(server.Running());
    std::ofstream(server.Root() / "dav" / WebDavCloud::CONFIG_FILE)
        << R"({"version_android": "1.4.0", "version_ios": "1.3.2", "other": 3})";
    Testing::ServiceTwins twins;
    twins.SetCloud(
        std::make_unique<WebDavCloud>(Options(server.Url("dav"), server.WriteNetrc(Testing::NginxServer::PASSWORD))));
    auto& configure = twins.Make<ZorvFrame::SystemConfigure>();
    configure.Initialize();
    twins.FramesUntil([] { return CloudBackend::Current().ConfigValue("version_android") == "1.4.0"; }, 10s);
    EXPECT_TRUE(configure.IsCloudBackendInitialized());
    EXPECT_EQ(CloudBackend::Current().ConfigValue("version_android"), "1.4.0");
    EXPECT_EQ(CloudBackend::Current().ConfigValue("version_ios"), "1.3.2");
}

TEST(WebDavCloud, AUserIdNamesOneFileInUsers)
{
    const WebDavCloud cloud(Options("https://example.org/velloran", {}));
    EXPECT_EQ(cloud.UserUrl("abc123"), "https://example.org/velloran/users/abc123");
    EXPECT_EQ(cloud.UserUrl("../config.json"), "https://example.org/velloran/users/%2E%2E%2Fconfig%2Ejson");
    EXPECT_EQ(cloud.UserUrl("a?b#c d"), "https://example.org/velloran/users/a%3Fb%23c%20d");
    EXPECT_EQ(WebDavCloud::Redacted("https://me:secret@example.org/dav/"), "https://example.org/dav/");
    EXPECT_EQ(WebDavCloud::Redacted("https://example.org/a@b"), "https://example.org/a@b");
}

} // namespace
} // namespace ZorvKel3
