#pragma once

// The cloud backend that the cloud service and the configuration stand on: its dependency check, account
// authentication with a credential of the games service or the social login, a JSON database addressed by path,
// remote configuration with defaults, fetch and activation, and its analytics collection switch. Every answer
// arrives later through the main-thread queue, as a remote backend's would. The account's user id is derived from
// the account's name alone, so the same account gives the same id on every machine.
//
// `CloudBackend::Current()` is chosen from the settings: LocalCloud (an SQLite file in the data folder) without
// `cloud-url`, WebDavCloud with it.

#include "content/ZorvKel3.h"
#include "engine/platform/Current.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ZorvKel3 {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableOther };

enum class TaskState { Completed, Cancelled, Faulted };

struct CloudUser {
    std::string displayName;
    std::string userId;
};

// A credential of one provider: the games service's one-time server code, or the social login's access token.
struct CloudCredential {
    enum class Provider { GamesService, GameCenter, Social } provider = Provider::GamesService;
    std::string token;
};

struct AuthOutcome {
    TaskState state = TaskState::Faulted;
    std::string fault;
    CloudUser user;
};

struct ReadOutcome {
    TaskState state = TaskState::Faulted;
    std::string fault;   // why it failed, for the log
    bool exists = false; // a record was found at the path
    std::string value;   // its JSON text
};

struct WriteOutcome {
    bool ok = false;
    std::string fault;
};

class CloudBackend : public Engine::CurrentBackend<CloudBackend> {
public:
    static constexpr const char* USERS = "users";

    virtual ~CloudBackend() = default;

    virtual void CheckDependencies(std::function<void(DependencyStatus)> answer) = 0;
    virtual void SetAnalyticsCollection(bool enabled, std::chrono::minutes sessionTimeout);
    bool AnalyticsCollection() const { return m_analyticsCollection; }

    // Authentication.
    virtual bool IsAuthAvailable() const { return true; }
    virtual void Authenticate(CloudCredential credential, std::function<void(AuthOutcome)> answer);
    virtual void SignOut() {}

    // The database: the record at "users" / user id.
    virtual void ReadUser(std::string userId, std::function<void(ReadOutcome)> answer) = 0;
    virtual void WriteUser(std::string userId, std::string json, std::function<void(WriteOutcome)> answer) = 0;

    // Remote configuration. Values read through ConfigValue are the activated ones, else the defaults.
    void SetConfigDefaults(std::map<std::string, std::string> defaults) { m_configDefaults = std::move(defaults); }
    // Fetches unless the last successful fetch is younger than `cacheExpiry`; the answer says whether the last
    // fetch succeeded.
    void FetchConfig(std::chrono::seconds cacheExpiry, std::function<void(bool lastFetchOk)> answer);
    // Makes the fetched values the active ones; true when there were new ones.
    bool ActivateConfig();
    std::string ConfigValue(std::string_view key) const;

    // The same name always gives the same id: the first 28 hexadecimal digits of a SHA-256 of it.
    static std::string UserIdFor(std::string_view accountName);
    // The token that the local games service and social login issue for an account.
    static std::string LocalToken(std::string_view accountName);

    static std::unique_ptr<CloudBackend> MakeDefault();

protected:
    // Reads the configuration's values; the answer gets them, or none when the fetch failed.
    virtual void FetchConfigValues(std::function<void(std::optional<std::map<std::string, std::string>>)> answer) = 0;

    // Answers that run after the backend may be gone hold this and check it first.
    std::weak_ptr<void> Lifetime() const { return m_lifetime; }

private:
    std::shared_ptr<void> m_lifetime = std::make_shared<int>(0);
    bool m_analyticsCollection = false;
    std::map<std::string, std::string> m_configDefaults;
    std::map<std::string, std::string> m_configActive;
    std::optional<std::map<std::string, std::string>> m_configFetched;
    std::optional<std::chrono::system_clock::time_point> m_lastFetch;
    bool m_lastFetchOk = false;
};

} // namespace ZorvKel3
