#pragma once

// Links the player's progress to a cloud account: signs in with a credential of one of three providers (the games
// service, Game Center, the social login), remembers the provider between runs, writes the player record to the
// cloud under the account's user id, reads it back and signs out. It never decides between local and cloud
// progress: the screens do. Each sign-in reports to its own caller exactly once, and a save reports the outcome of
// its write to an optional callback.

#include "content/ZorvKel3.h"
#include "framework/core/Singletons.h"
#include "services/InitializeWait.h"
#include "services/backends/CloudBackend.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ZorvFrame {

class CloudService : public SystemBehaviour<CloudService> {
public:
    enum class AuthType { None = 0, GooglePlay = 1, GameCenter = 2, Facebook = 3 };
    // Why the last load found nothing usable: the cloud could not be reached, or its copy is damaged.
    enum class LoadFault { None, Unreachable, Damaged };

    static constexpr std::string_view AUTH_TYPE = "zorvframe.cloud.type";
    static constexpr std::string_view SAVED_TIME = "zorvframe.cloud.saved_time";
    static constexpr int SAVE_INTERVAL_MINITUES = 10;

    using ResultCallback = std::function<void(bool)>;
    using LoadCallback = std::function<void(bool ok, std::string savedDate, std::string playerJson)>;

    // The cloud record: exactly these two texts, in this order.
    struct Data {
        std::string date;
        std::string player;

        std::string ToJson() const;
        static std::optional<Data> FromJson(std::string_view text);
    };

    class WaitForInitialize : public ZorvKel3::InitializeWait {
    public:
        WaitForInitialize()
            : InitializeWait("CloudService", ZorvKel3::ReadyFlagOf<CloudService>(), std::nullopt,
                             "[CLOUD SERVICE] Wait for initializing.")
        {
        }
    };

    void Initialize() override;

    void SignIn(AuthType authType, ResultCallback resultCallback);
    void TrySignInWithDefaultPlatformService();
    void SignOut();
    // True when a write was started (or, in the editor, would have been); `onWritten` hears once whether it landed.
    bool Save(std::string jsonData, bool isForced, ResultCallback onWritten = {});
    bool Load(LoadCallback callback);
    bool IsExpiredSavedTime() const;
    void UpdateSavedTime();

    bool IsInitialized() const { return m_isInitialized; }
    bool IsAuthenticated() const { return m_isAuthenticated; }
    const std::optional<ZorvKel3::CloudUser>& User() const { return m_user; }
    AuthType Type() const { return StoredType(); }
    // The stored provider, also when no service is there (analytics reads it).
    static AuthType StoredType();
    void SetType(AuthType type);
    std::string LatestSavedTime() const;
    void SetLatestSavedTime(std::string_view time);
    LoadFault LastLoadFault() const { return m_lastLoadFault; }

    static std::string_view TypeName(AuthType type);

    // The receiver of the latest sign-in; each sign-in also keeps its own, which is the one that hears.
    ResultCallback OnSignedCallback;

protected:
    void OnAwakeSingleton() override { SystemBehaviour::OnAwakeSingleton(); }

private:
    void SignInWithGamesService(AuthType type, ResultCallback caller);
    void RequestGamesServiceCode(AuthType type, ResultCallback caller);
    void SignInWithFacebook(ResultCallback caller);
    void Authenticate(ZorvKel3::CloudCredential credential, AuthType type, ResultCallback caller);
    void OnSignedInCompleted(AuthType type, std::optional<ZorvKel3::CloudUser> user, const ResultCallback& caller);
    void OnSignedInError(const ResultCallback& caller);
    void OnLoaded(ZorvKel3::ReadOutcome outcome, const LoadCallback& callback);
    Engine::Routine ReportAtEndOfFrame(bool result, ResultCallback caller);
    Engine::Handle<CloudService> Self() { return Engine::Handle<CloudService>(*this); }

    bool m_isInitialized = false;
    bool m_isAuthenticated = false;
    std::optional<ZorvKel3::CloudUser> m_user;
    LoadFault m_lastLoadFault = LoadFault::None;
};

} // namespace ZorvFrame
