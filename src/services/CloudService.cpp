/*
 * Runs each sign-in as a chain of callbacks: the provider yields a credential, the cloud backend
 * checks it, and one of two closing steps sets the flags and answers the caller. Saving and
 * loading refuse while the authenticated flag is off, so a sign-in has to succeed first. The
 * provider and the last save time live in the preferences and outlast a run; the flags and the
 * user do not. A save writes a dated record, and a load validates that record before handing its
 * player text out. In the editor, sign-in, save and load answer without the backend.
 */
#include "services/CloudService.h"

#include "content/Player.h"
#include "engine/core/Enum.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "framework/codecs/TxtCompression.h"
#include "framework/core/Log.h"
#include "services/FacebookManager.h"
#include "services/PlatformService.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace ZorvFrame {

using ZorvKel3::CloudBackend;
using ZorvKel3::CloudCredential;
using ZorvKel3::CloudUser;
using ZorvKel3::ReadOutcome;
using ZorvKel3::TaskState;
using ZorvKel3::WriteOutcome;

namespace {

bool IsEditor()
{
    return Engine::Settings::Current().platform == Engine::Platform::Editor;
}

// The local record's plain JSON.
std::string PlainRecord()
{
    return TxtCompression::Decompress(ZorvKel3::Player::ToJson()).ValueOr(std::string());
}

// Callers may pass no callback, as Initialize does; calling an empty std::function would throw.
void Tell(const CloudService::ResultCallback& caller, bool result)
{
    if (caller)
        caller(result);
}

} // namespace

std::string CloudService::Data::ToJson() const
{
    nlohmann::ordered_json json;
    json["date"] = date;
    json["player"] = player;
    return json.dump();
}

std::optional<CloudService::Data> CloudService::Data::FromJson(std::string_view text)
{
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // With exceptions off, unparsable text gives a discarded value that is no object, so it ends
    // here too. The contains tests must precede the lookups, because a const lookup of a missing
    // key is undefined.
    if (!json.is_object() || !json.contains("date") || !json.contains("player") || !json["date"].is_string() ||
        !json["player"].is_string())
        return std::nullopt;
    return Data{json["date"].get<std::string>(), json["player"].get<std::string>()};
}

std::string_view CloudService::TypeName(AuthType type)
{
    return Engine::EnumName(type);
}

CloudService::AuthType CloudService::StoredType()
{
    const int stored = Engine::Preferences::Current().GetInt(AUTH_TYPE, 0);
    // A number outside the enum, such as 7, reads as None, so Initialize does not try to sign in
    // with it.
    return stored >= 0 && stored <= 3 ? static_cast<AuthType>(stored) : AuthType::None;
}

void CloudService::SetType(AuthType type)
{
    Engine::Preferences::Current().SetInt(AUTH_TYPE, static_cast<int>(type));
}

std::string CloudService::LatestSavedTime() const
{
    return Engine::Preferences::Current().GetString(SAVED_TIME);
}

void CloudService::SetLatestSavedTime(std::string_view time)
{
    Engine::Preferences::Current().SetString(SAVED_TIME, time);
}

void CloudService::Initialize()
{
    const AuthType stored = Type();
    Log::Trace(fmt::format("[CLOUD SERVICE] Initialize with {}", TypeName(stored)));
    // With a stored provider the ready flag waits for the sign-in to end, well or badly; without
    // one there is nothing to wait for.
    if (stored != AuthType::None)
        SignIn(stored, {});
    else
        m_isInitialized = true;
}

void CloudService::SignIn(AuthType authType, ResultCallback resultCallback)
{
    Log::Trace(fmt::format("[CLOUDSERVICE] Sign in with - {}", TypeName(authType)));
    // Copied, not moved, since the paths below still have to pass the callback on.
    OnSignedCallback = resultCallback;

    if (IsEditor()) {
        // Neither the stored provider nor the user is set here, which is why Save and Load test
        // for the editor before they look at the user.
        m_isInitialized = m_isAuthenticated = true;
        StartRoutine(ReportAtEndOfFrame(true, std::move(resultCallback)));
        return;
    }
    switch (authType) {
    case AuthType::None:
        StartRoutine(ReportAtEndOfFrame(false, std::move(resultCallback)));
        return;
    case AuthType::GooglePlay:
    case AuthType::GameCenter:
        SignInWithGamesService(authType, std::move(resultCallback));
        return;
    case AuthType::Facebook:
        SignInWithFacebook(std::move(resultCallback));
        return;
    }
    OnSignedInError(resultCallback);
}

// Both parameters are taken by value so that they live in the coroutine's frame; a reference could
// dangle by the end of the frame.
Engine::Routine CloudService::ReportAtEndOfFrame(bool result, ResultCallback caller)
{
    co_await Engine::EndOfFrame();
    Tell(caller, result);
}

void CloudService::SignInWithGamesService(AuthType type, ResultCallback caller)
{
    PlatformService* games = PlatformService::IsValidInstance() ? PlatformService::Instance() : nullptr;
    // A games service that is absent or not ready counts as an ordinary failure. The caller then
    // hears before SignIn returns, so it must be ready for its callback before it calls.
    if (!games || !games->IsInitialized()) {
        OnSignedInError(caller);
        return;
    }
    if (type == AuthType::GooglePlay)
        Log::Info("[CLOUD SERVICE] SIGN IN WITH GOOGLE PLAY GAMES");
    else
        Log::Error("[CLOUD SERVICE] SIGN IN WITH GAME CENTER");
    if (games->IsAuthenticated()) {
        RequestGamesServiceCode(type, std::move(caller));
        return;
    }
    // The answer may come after this service is destroyed, so the lambda holds a handle and tests
    // it. The caller is captured separately and still hears false in that case.
    games->SignIn(
        [self = Self(), type, caller](bool ok) {
            if (!self)
                return Tell(caller, false);
            if (!ok)
                return self->OnSignedInError(caller);
            self->RequestGamesServiceCode(type, caller);
        },
        false);
}

void CloudService::RequestGamesServiceCode(AuthType type, ResultCallback caller)
{
    // Looked up again because this step may run from a later callback, when the instance seen
    // earlier may be gone.
    PlatformService* games = PlatformService::IsValidInstance() ? PlatformService::Instance() : nullptr;
    if (!games) {
        OnSignedInError(caller);
        return;
    }
    // Game Center's authentication begins here, before its code is asked for; Google Play's once the code is in.
    if (type == AuthType::GameCenter)
        Log::Trace("[CLOUD SERVICE] Authentication with - Game Center");
    games->RequestServerAuthCode(true, [self = Self(), type, caller](std::string code) {
        if (!self)
            return Tell(caller, false);
        if (type == AuthType::GooglePlay)
            Log::Trace("[CLOUD SERVICE] Authentication with - Google Play");
        // An empty code is how a failed request shows itself; it must not reach the backend as a
        // credential.
        if (code.empty()) {
            Log::Trace("[CLOUDSERVICE] Error to sign in.");
            return self->OnSignedInError(caller);
        }
        const auto provider = type == AuthType::GooglePlay ? CloudCredential::Provider::GamesService
                                                           : CloudCredential::Provider::GameCenter;
        self->Authenticate({provider, std::move(code)}, type, caller);
    });
}

void CloudService::SignInWithFacebook(ResultCallback caller)
{
    Log::Info("[CLOUD SERVICE] SIGN IN WITH FACEBOOK");
    FacebookManager* social = FacebookManager::IsValidInstance() ? FacebookManager::Instance() : nullptr;
    // A false return means that no callback will follow, so the failure is reported below; after a
    // true return only the lambda answers. Together they keep the answer to exactly one.
    const bool started = social && social->SignIn([self = Self(), caller](bool ok, std::string token) {
        if (!self)
            return Tell(caller, false);
        if (!ok) {
            Log::Trace("[CLOUDSERVICE] Error to sign in.");
            return self->OnSignedInError(caller);
        }
        Log::Info("[CLOUD SERVICE] Authentication with - Facebook");
        self->Authenticate({CloudCredential::Provider::Social, std::move(token)}, AuthType::Facebook, caller);
    });
    if (!started)
        OnSignedInError(caller);
}

// The last step shared by all providers. The type travels along as an argument because it is not
// stored until the backend has accepted the credential.
void CloudService::Authenticate(CloudCredential credential, AuthType type, ResultCallback caller)
{
    CloudBackend::Current().Authenticate(
        std::move(credential), [self = Self(), type, caller](ZorvKel3::AuthOutcome outcome) {
            if (!self)
                return Tell(caller, false);
            if (outcome.state != TaskState::Completed) {
                Log::Error(fmt::format("[CLOUD SERVICE] Authentication {}: {}",
                                       outcome.state == TaskState::Cancelled ? "cancelled" : "faulted", outcome.fault));
                return self->OnSignedInError(caller);
            }
            self->OnSignedInCompleted(type, outcome.user, caller);
        });
}

void CloudService::OnSignedInCompleted(AuthType type, std::optional<CloudUser> user, const ResultCallback& caller)
{
    // Stored only on success, so a failed attempt with another provider leaves the remembered one
    // for the next run. All state is set before the caller hears, so its callback can save or load
    // at once.
    SetType(type);
    m_isInitialized = true;
    m_isAuthenticated = true;
    m_user = std::move(user);
    if (m_user)
        Log::Trace(
            fmt::format("[CLOUD SERVICE] User signed in successfully: {} ({})", m_user->displayName, m_user->userId));
    Tell(caller, true);
}

void CloudService::OnSignedInError(const ResultCallback& caller)
{
    // A failure also counts as initialized; otherwise the boot's wait would run on to its cap.
    m_isInitialized = true;
    m_isAuthenticated = false;
    Tell(caller, false);
}

void CloudService::TrySignInWithDefaultPlatformService()
{
    const AuthType stored = Type();
    // Facebook is left out: with that provider stored, or none, this call does nothing and nobody
    // is told.
    if (stored == AuthType::GooglePlay || stored == AuthType::GameCenter)
        SignIn(stored, {});
}

void CloudService::SignOut()
{
    Log::Info("[CLOUD SERVICE] SIGN OUT");
    CloudBackend& backend = CloudBackend::Current();
    if (backend.IsAuthAvailable()) {
        backend.SignOut();
        // Must be read before the type is reset to None below, as it decides which provider to
        // sign out of.
        const AuthType stored = Type();
        PlatformService* games = PlatformService::IsValidInstance() ? PlatformService::Instance() : nullptr;
        if ((stored == AuthType::GooglePlay || stored == AuthType::GameCenter) && games && games->IsAuthenticated())
            games->SignIn({}, true);
        else if (stored == AuthType::Facebook && FacebookManager::IsValidInstance())
            FacebookManager::Instance()->SignOut();
        m_user.reset();
    }
    SetType(AuthType::None);
    m_isAuthenticated = false;
}

bool CloudService::IsExpiredSavedTime() const
{
    const std::optional<Engine::LocalTime> saved = Engine::LocalTime::ParseDateTime(LatestSavedTime());
    // No readable time, as before the first save, counts as expired, so that save is let through.
    if (!saved)
        return true;
    // The difference is in days: 0.5 becomes 0.5 * 24 * 60 = 720 minutes, well over the interval
    // of 10.
    const double minutes = Engine::LocalTime::CivilDaysBetween(*saved, Engine::Clock::Current().Local()) * 24.0 * 60.0;
    return minutes >= SAVE_INTERVAL_MINITUES;
}

void CloudService::UpdateSavedTime()
{
    SetLatestSavedTime(Engine::Clock::Current().Local().Format());
}

// The text goes into the record as given, but Load decompresses it, so pass the compressed form
// that Player::ToJson yields. Forcing skips only the interval, not the need to be signed in. After
// a false return the callback is not called.
bool CloudService::Save(std::string jsonData, bool isForced, ResultCallback onWritten)
{
    if (!m_isAuthenticated)
        return false;
    if (!isForced && !IsExpiredSavedTime()) {
        Log::Trace("[CLOUD SERVICE] Expiration time remaining after last update - " + LatestSavedTime());
        return false;
    }
    Log::Trace("[CLOUD SERVICE] SAVING...");
    if (IsEditor()) {
        // The editor's saves count as done without writing, as its sign-ins do.
        StartRoutine(ReportAtEndOfFrame(true, std::move(onWritten)));
        return true;
    }
    // Refused at once: the caller has its answer, and no callback follows.
    if (!m_user)
        return false;
    // The saved time is stamped only once the write has landed, so a failed one does not hold back the next.
    const std::string date = Engine::Clock::Current().Local().Format();
    // The same date goes into the record and, on success, into the preferences, so the two agree;
    // the interval therefore counts from the start of the write, not from its end.
    const Data record{date, std::move(jsonData)};
    CloudBackend::Current().WriteUser(m_user->userId, record.ToJson(),
                                      [self = Self(), date, onWritten = std::move(onWritten)](WriteOutcome outcome) {
                                          if (self && outcome.ok)
                                              self->SetLatestSavedTime(date);
                                          if (!outcome.ok)
                                              Log::Error("[CLOUD SERVICE] The cloud save failed: " + outcome.fault);
                                          // A write that landed landed, even with the service gone.
                                          Tell(onWritten, outcome.ok);
                                      });
    return true;
}

// False means not signed in, and the callback stays silent. True means only that the callback is
// answered, possibly with a failure and possibly before this returns.
bool CloudService::Load(LoadCallback callback)
{
    if (!m_isAuthenticated)
        return false;
    Log::Trace("[CLOUD SERVICE] LOADING...");
    if (IsEditor()) {
        m_lastLoadFault = LoadFault::None;
        if (callback)
            callback(true, Engine::Clock::Current().Local().Format(), PlainRecord());
        return true;
    }
    // A sign-in can complete without a user, and without an id there is no record to ask for.
    if (!m_user) {
        m_lastLoadFault = LoadFault::Unreachable;
        if (callback)
            callback(false, {}, {});
        return true;
    }
    CloudBackend::Current().ReadUser(m_user->userId, [self = Self(), callback](ReadOutcome outcome) {
        if (self)
            self->OnLoaded(std::move(outcome), callback);
        else if (callback)
            callback(false, {}, {});
    });
    return true;
}

void CloudService::OnLoaded(ReadOutcome outcome, const LoadCallback& callback)
{
    const auto answer = [&](LoadFault fault, bool ok, std::string date, std::string player) {
        // Set before the callback runs, so that the callback can read LastLoadFault to tell an
        // unreachable cloud from a damaged copy.
        m_lastLoadFault = fault;
        if (callback)
            callback(ok, std::move(date), std::move(player));
    };
    if (outcome.state != TaskState::Completed) {
        Log::Error("[CLOUD SERVICE] The cloud could not be read: " + outcome.fault);
        return answer(LoadFault::Unreachable, false, {}, {});
    }
    // An account with no record yet is a success with empty texts, which the caller has to
    // recognise. This must come before the parsing, where "null" would be reported as damaged.
    if (!outcome.exists || outcome.value.empty() || outcome.value == "null")
        return answer(LoadFault::None, true, "", "");

    // A record such as {"date": 1, "player": "x"} gives none here, because its date is no string,
    // and ends as Damaged below.
    const std::optional<Data> record = Data::FromJson(outcome.value);
    Engine::Result<std::string> player =
        record
            ? TxtCompression::Decompress(record->player)
            : Engine::Result<std::string>(Engine::Fail(Engine::ErrorKind::Damaged, "the record is not a cloud record"));
    // A copy that decompresses to anything but a player record is as damaged as one that does not decompress.
    if (player) {
        // Strictly, as the copy will replace the record: a copy with a damaged field is a damaged copy.
        if (const auto parsed = ZorvKel3::Player::Parse(*player, true); !parsed)
            player =
                Engine::Fail(Engine::ErrorKind::Damaged, "the player text is no record: " + parsed.Error().message);
    }
    if (!player) {
        Log::Error("[CLOUD SERVICE] The cloud copy is damaged: " + player.Error().message);
        return answer(LoadFault::Damaged, false, {}, {});
    }
    // The record is present here: without one, the player result would have been a failure and
    // returned above.
    answer(LoadFault::None, true, record->date, std::move(player).Value());
}

} // namespace ZorvFrame
