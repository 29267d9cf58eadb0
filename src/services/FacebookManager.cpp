/*
 * Starts the login service and keeps three flags: whether a start was answered, whether it
 * succeeded, and whether the app is active now. Pausing clears the active flag and resuming
 * restores it, or starts the service again if it is not running. A sign-in needs both the valid
 * and the active flag; its result is then read from the login service's own state.
 */
#include "services/FacebookManager.h"

#include "engine/platform/Console.h"
#include "engine/platform/Settings.h"
#include "framework/core/Log.h"
#include "services/backends/SocialLogin.h"

namespace ZorvFrame {

using ZorvKel3::SocialLogin;

void FacebookManager::Initialize()
{
    Engine::Console::Current().Print("[FACEBOOK MANAGER] Initialize.");
    SocialLogin::Current().Start([self = Engine::Handle<FacebookManager>(*this)] {
        if (self)
            self->OnInitCompleted();
    });
}

void FacebookManager::OnInitCompleted()
{
    SocialLogin& social = SocialLogin::Current();
    if (social.IsStarted()) {
        social.ActivateApp();
        Log::Trace("[FACEBOOK MANAGER] Activate Facebook.");
        m_isValidState = m_isActivated = true;
        if (Engine::Settings::Current().platform != Engine::Platform::Editor)
            social.FetchDeferredAppLink([] {});
    } else {
        Engine::Console::Current().Print("[FACEBOOK MANAGER] Failed to Initialize.");
        m_isValidState = m_isActivated = false;
    }
    // Set after a failed start too, so a wait on this flag ends; whether login is usable is told
    // by the valid flag.
    m_isInitialized = true;
}

void FacebookManager::OnAppPause(bool paused)
{
    // Until the first start is answered, a resume must not trigger a second one.
    if (!m_isInitialized)
        return;
    if (paused)
        m_isActivated = false;
    else
        ActivateFacebook();
}

void FacebookManager::ActivateFacebook()
{
    SocialLogin& social = SocialLogin::Current();
    if (!social.IsStarted()) {
        Log::Trace("[FACEBOOK MANAGER] Activate Facebook.");
        // A start that failed earlier is tried again on each resume, and the shared completion
        // step then sets the flags anew.
        social.Start([self = Engine::Handle<FacebookManager>(*this)] {
            if (self)
                self->OnInitCompleted();
        });
    } else if (!m_isActivated) {
        social.ActivateApp();
        m_isActivated = true;
    }
}

bool FacebookManager::SignIn(SignInCallback callback)
{
    Log::Info("[FACEBOOK MANAGER] SIGN IN");
    if (!m_isValidState || !m_isActivated) {
        Log::Error("[FACEBOOK MANAGER] Facebook is not active.");
        return false;
    }
    SocialLogin& social = SocialLogin::Current();
    // One answer serves both refresh and login, since neither passes a result; the caller hears
    // false if this manager is gone.
    auto answer = [self = Engine::Handle<FacebookManager>(*this), callback = std::move(callback)] {
        if (self)
            self->OnLoginAnswer(callback);
        else if (callback)
            callback(false, {});
    };
    if (social.IsLoggedIn())
        social.RefreshAccessToken(std::move(answer));
    else
        social.LogIn({"public_profile", "email"}, std::move(answer));
    return true;
}

void FacebookManager::OnLoginAnswer(const SignInCallback& callback)
{
    SocialLogin& social = SocialLogin::Current();
    // Being logged in is the only test, so every other ending is logged as a cancellation.
    if (social.IsLoggedIn()) {
        if (callback)
            callback(true, social.AccessToken());
        return;
    }
    Log::Error("[FACEBOOK MANAGER] User cancelled login");
    if (callback)
        callback(false, {});
}

void FacebookManager::SignOut()
{
    SocialLogin& social = SocialLogin::Current();
    if (m_isValidState && m_isActivated && social.IsLoggedIn())
        social.LogOut();
}

} // namespace ZorvFrame
