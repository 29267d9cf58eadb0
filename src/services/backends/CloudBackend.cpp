/*
 * Holds what the cloud backends share: sign-in with locally issued tokens, the remote
 * configuration and the choice of backend. Configuration passes through two stages, fetched and
 * then activated, and lookups see only activated values, with the defaults behind them. Sign-in
 * recovers the account name from its token and derives a stable user identifier from it.
 */
#include "services/backends/CloudBackend.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Folders.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Settings.h"
#include "services/backends/LocalCloud.h"
#include "services/backends/WebDavCloud.h"

#include <fmt/format.h>
#include <openssl/evp.h>

namespace ZorvKel3 {

namespace {

// LocalToken writes this prefix and Authenticate requires it, so both must use the same text.
constexpr std::string_view LOCAL_TOKEN_PREFIX = "local-account:";
constexpr size_t USER_ID_LENGTH = 28;

} // namespace

void CloudBackend::SetAnalyticsCollection(bool enabled, std::chrono::minutes /*sessionTimeout*/)
{
    // Nothing is collected for anyone else: the flag only records what the game asked for.
    m_analyticsCollection = enabled;
}

// The answer goes through the main-thread queue for success and refusal alike, and it must not be
// empty, as it is called unchecked.
void CloudBackend::Authenticate(CloudCredential credential, std::function<void(AuthOutcome)> answer)
{
    AuthOutcome outcome;
    const std::string_view token = credential.token;
    // A bare prefix is refused as well, since it names no account. "local-account:Ann" passes and
    // gives "Ann".
    if (token.substr(0, LOCAL_TOKEN_PREFIX.size()) != LOCAL_TOKEN_PREFIX || token.size() == LOCAL_TOKEN_PREFIX.size()) {
        outcome.fault = "the credential is not one this backend issued";
    } else {
        const std::string account(token.substr(LOCAL_TOKEN_PREFIX.size()));
        outcome.state = TaskState::Completed;
        outcome.user = {account, UserIdFor(account)};
    }
    Engine::MainThread::Post([answer = std::move(answer), outcome = std::move(outcome)] { answer(outcome); });
}

void CloudBackend::FetchConfig(std::chrono::seconds cacheExpiry, std::function<void(bool)> answer)
{
    const auto now = Engine::Clock::Current().Now();
    // Reuse needs a last attempt that succeeded and is younger than the expiry. With three hours,
    // a fetch at 10:00 serves a call at 12:59, while one at 13:00 fetches again.
    if (m_lastFetch && m_lastFetchOk && now - *m_lastFetch < cacheExpiry) {
        Engine::MainThread::Post([answer = std::move(answer)] { answer(true); });
        return;
    }
    FetchConfigValues([this, lifetime = Lifetime(), now, answer = std::move(answer)](auto values) {
        // The backend may be destroyed before the values come; the lifetime is tested before any
        // member is touched, and the answer is then not called.
        if (lifetime.expired())
            return;
        // A failure keeps the earlier values but clears this flag, so the next call fetches again
        // whatever the expiry.
        m_lastFetchOk = values.has_value();
        if (values) {
            // The age counts from the request, not from the arrival of the values.
            m_lastFetch = now;
            m_configFetched = std::move(values);
        }
        answer(m_lastFetchOk);
    });
}

// False means either that nothing was waiting or that the fetched values equal the active ones; in
// the second case they are still consumed.
bool CloudBackend::ActivateConfig()
{
    if (!m_configFetched)
        return false;
    // Must be compared before the move below empties the fetched values.
    const bool changed = *m_configFetched != m_configActive;
    m_configActive = std::move(*m_configFetched);
    // Without the reset, a second activation would replace the active values with the moved-from
    // remains.
    m_configFetched.reset();
    return changed;
}

// An active value wins even when it is empty; a key found in neither map gives an empty string.
std::string CloudBackend::ConfigValue(std::string_view key) const
{
    const std::string name(key);
    if (const auto active = m_configActive.find(name); active != m_configActive.end())
        return active->second;
    const auto fallback = m_configDefaults.find(name);
    return fallback == m_configDefaults.end() ? std::string() : fallback->second;
}

std::string CloudBackend::UserIdFor(std::string_view accountName)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const std::string input = fmt::format("velloran-account/{}", accountName);
    EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr);
    std::string id;
    // Each byte gives two hex digits, so 28 characters take the first 14 of the 32 digest bytes.
    // Changing the input format or the length would give existing accounts new identifiers.
    for (unsigned int index = 0; index < length && id.size() < USER_ID_LENGTH; ++index)
        id += fmt::format("{:02x}", digest[index]);
    return id.substr(0, USER_ID_LENGTH);
}

std::string CloudBackend::LocalToken(std::string_view accountName)
{
    return fmt::format("{}{}", LOCAL_TOKEN_PREFIX, accountName);
}

std::unique_ptr<CloudBackend> CloudBackend::MakeDefault()
{
    const Engine::Settings& settings = Engine::Settings::Current();
    // A configured cloud address selects WebDAV; otherwise the data stay in a file in the data
    // folder.
    if (!settings.cloudUrl.empty())
        return std::make_unique<WebDavCloud>(WebDavCloud::Options::FromSettings(settings));
    return std::make_unique<LocalCloud>(Engine::Folders::Current().Data() / LocalCloud::FILE_NAME);
}

} // namespace ZorvKel3
