#pragma once

// The cloud on any WebDAV server: the record of a user is read with GET and written with PUT at
// <cloud-url>/users/<user id>, and the remote configuration is a JSON object of texts at <cloud-url>/config.json.
// Transfers run on a thread of their own through libcurl, so none holds a frame; the answer comes back through the
// main-thread queue. Only http and https are spoken, certificates are verified, redirects are not followed, a
// transfer ends after the time limit, and an answer over MAX_BODY is refused. Credentials come from the user's netrc
// file and never appear in the log.

#include "services/backends/CloudBackend.h"

#include <chrono>
#include <filesystem>
#include <memory>

namespace Engine {
struct Settings;
}

namespace ZorvKel3 {

class HttpWorker;

class WebDavCloud : public CloudBackend {
public:
    static constexpr size_t MAX_BODY = 16 * 1024 * 1024;
    static constexpr std::chrono::milliseconds TRANSFER_LIMIT{10000};
    static constexpr const char* CONFIG_FILE = "config.json";

    struct Options {
        std::string url;             // the folder; a missing final slash is added
        std::filesystem::path netrc; // empty: $NETRC, else curl's default ~/.netrc
        std::chrono::milliseconds timeout = TRANSFER_LIMIT;

        static Options FromSettings(const Engine::Settings& settings);
    };

    explicit WebDavCloud(Options options);
    ~WebDavCloud() override;

    void CheckDependencies(std::function<void(DependencyStatus)> answer) override;
    void ReadUser(std::string userId, std::function<void(ReadOutcome)> answer) override;
    void WriteUser(std::string userId, std::string json, std::function<void(WriteOutcome)> answer) override;

    // The link of a user's record; the id is percent-encoded, so it can only ever name one file in "users".
    std::string UserUrl(std::string_view userId) const;
    // The link without its user name and password, for the log.
    static std::string Redacted(std::string_view url);
    static std::string PercentEncode(std::string_view text);

protected:
    void FetchConfigValues(std::function<void(std::optional<std::map<std::string, std::string>>)> answer) override;

private:
    Options m_options;
    std::unique_ptr<HttpWorker> m_worker;
    bool m_usersFolderMade = false;
};

} // namespace ZorvKel3
