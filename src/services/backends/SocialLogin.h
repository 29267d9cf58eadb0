#pragma once

// The social network's login service that FacebookManager stands on: its start, the app's activation, login with
// read permissions for an access token, token refresh and logout. Every answer arrives later through the
// main-thread queue. The local backend logs in the local account (the `account` setting) without a dialog; its
// token is one that only this game's cloud backend accepts.

#include "content/ZorvKel3.h"
#include "engine/platform/Current.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZorvKel3 {

class SocialLogin : public Engine::CurrentBackend<SocialLogin> {
public:
    virtual ~SocialLogin() = default;

    virtual void Start(std::function<void()> answer) = 0;
    virtual bool IsStarted() const = 0;
    virtual void ActivateApp() = 0;
    virtual void FetchDeferredAppLink(std::function<void()> answer) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogIn(std::vector<std::string> readPermissions, std::function<void()> answer) = 0;
    virtual void RefreshAccessToken(std::function<void()> answer) = 0;
    virtual std::string AccessToken() const = 0;
    virtual void LogOut() = 0;

    static std::unique_ptr<SocialLogin> MakeDefault();
};

class LocalSocialLogin : public SocialLogin {
public:
    explicit LocalSocialLogin(std::string account) : m_account(std::move(account)) {}

    void Start(std::function<void()> answer) override;
    bool IsStarted() const override { return m_started; }
    void ActivateApp() override { ++m_activations; }
    void FetchDeferredAppLink(std::function<void()> answer) override;
    bool IsLoggedIn() const override { return m_loggedIn; }
    void LogIn(std::vector<std::string> readPermissions, std::function<void()> answer) override;
    void RefreshAccessToken(std::function<void()> answer) override;
    std::string AccessToken() const override;
    void LogOut() override { m_loggedIn = false; }

    int Activations() const { return m_activations; }
    int LogIns() const { return m_logIns; }

private:
    std::string m_account;
    bool m_started = false;
    bool m_loggedIn = false;
    int m_activations = 0;
    int m_logIns = 0;
};

} // namespace ZorvKel3
