#pragma once

// The social login: starts the social network's login service, activates the app with it on start and on every
// return to the foreground, logs the player in for an access token and logs out.

#include "content/ZorvKel3.h"
#include "framework/core/Singletons.h"
#include "services/InitializeWait.h"

#include <functional>
#include <string>

namespace ZorvFrame {

class FacebookManager : public SystemBehaviour<FacebookManager> {
public:
    using SignInCallback = std::function<void(bool ok, std::string accessToken)>;

    class WaitForInitialize : public ZorvKel3::InitializeWait {
    public:
        WaitForInitialize()
            : InitializeWait("FacebookManager", ZorvKel3::ReadyFlagOf<FacebookManager>(), std::nullopt,
                             "[FACEBOOK MANAGER] Wait for initializing FacebookManager.")
        {
        }
    };

    void Initialize() override;
    // False when the social login is not usable (no callback then); else the callback hears once.
    bool SignIn(SignInCallback callback);
    void SignOut();
    void ActivateFacebook();

    bool IsInitialized() const { return m_isInitialized; }
    bool IsValidState() const { return m_isValidState; }
    bool IsActivated() const { return m_isActivated; }

    void OnAppPause(bool paused) override;

private:
    void OnInitCompleted();
    void OnLoginAnswer(const SignInCallback& callback);

    bool m_isInitialized = false;
    bool m_isValidState = false;
    bool m_isActivated = false;
};

} // namespace ZorvFrame
