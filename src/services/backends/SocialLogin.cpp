/*
 * Keeps the login as two flags and posts each answer after they are set, so that the answer sees
 * the new state.
 */
#include "services/backends/SocialLogin.h"

#include "engine/platform/MainThread.h"
#include "engine/platform/Settings.h"
#include "services/backends/CloudBackend.h"

namespace ZorvKel3 {

void LocalSocialLogin::Start(std::function<void()> answer)
{
    m_started = !m_account.empty();
    Engine::MainThread::Post(std::move(answer));
}

void LocalSocialLogin::FetchDeferredAppLink(std::function<void()> answer)
{
    Engine::MainThread::Post(std::move(answer));
}

void LocalSocialLogin::LogIn(std::vector<std::string> /*readPermissions*/, std::function<void()> answer)
{
    ++m_logIns;
    // Without an earlier Start, or with an empty account, this stays false and the answer comes
    // all the same; callers learn the result from IsLoggedIn.
    m_loggedIn = m_started;
    Engine::MainThread::Post(std::move(answer));
}

void LocalSocialLogin::RefreshAccessToken(std::function<void()> answer)
{
    Engine::MainThread::Post(std::move(answer));
}

std::string LocalSocialLogin::AccessToken() const
{
    return m_loggedIn ? CloudBackend::LocalToken(m_account) : std::string();
}

std::unique_ptr<SocialLogin> SocialLogin::MakeDefault()
{
    return std::make_unique<LocalSocialLogin>(Engine::Settings::Current().account);
}

} // namespace ZorvKel3
