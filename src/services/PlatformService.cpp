/*
 * Carries sign-in, achievements, leaderboards and saved games to the current GamesBackend. SignIn
 * is the hub: its answer sets the authenticated flag, requests the achievement states and, on
 * success, fills the leaderboard table. Scores and achievements reported before that are dropped,
 * while saves, loads and the service screens sign in first and then go on. Backend answers can
 * come after the service is gone, so the callbacks that touch its members hold a handle and test
 * it.
 */
#include "services/PlatformService.h"

#include "engine/core/Strings.h"
#include "engine/platform/Settings.h"
#include "framework/core/Log.h"
#include "framework/core/Options.h"
#include "services/CloudService.h"
#include "services/ServiceScreens.h"
#include "services/SystemConfigure.h"
#include "services/backends/GamesBackend.h"

#include <fmt/format.h>

namespace ZorvFrame {

using ZorvKel3::GamesBackend;

namespace {

Engine::Platform CurrentPlatform()
{
    return Engine::Settings::Current().platform;
}

bool IsEditor()
{
    return CurrentPlatform() == Engine::Platform::Editor;
}

bool IsIos()
{
    return CurrentPlatform() == Engine::Platform::Ios;
}

} // namespace

// Each platform but iOS, the editor included, gets the Android identifier.
const std::string& PlatformService::Achievement::Id() const
{
    return IsIos() ? m_iosId : m_androidId;
}

const std::string& PlatformService::Leaderboard::Id() const
{
    return IsIos() ? m_iosId : m_googleId;
}

// The two lists order their identifiers differently: an achievement gives the iOS one before the
// Android one, a leaderboard the Google one before the iOS one. Goals under one name must ascend,
// because UpdateAchievement stops at the first unfinished entry.
PlatformService::PlatformService()
    : m_achievements{
          {"stars", 30, "velloran.stars.30", "stars_30"},
          {"stars", 90, "velloran.stars.90", "stars_90"},
          {"stars", 180, "velloran.stars.180", "stars_180"},
      },
      m_leaderBoards{
          {"Level", "leaderboard_level", "velloran.level"},
          {"Arcade", "leaderboard_arcade", "velloran.arcade"},
      }
{
}

void PlatformService::OnAwakeSingleton()
{
    SystemBehaviour::OnAwakeSingleton();
    Log::Info("[PLATFORM SERVICE] Prepare settings");
    Log::Trace("[PLATFORM SERVICE] Initialize with Google Play Games.");
    // The engine's own debug setting decides only while no SystemConfigure instance exists.
    const bool debug = SystemConfigure::IsValidInstance() ? SystemConfigure::Instance()->IsDebugMode()
                                                          : Engine::Settings::Current().debug;
    GamesBackend::Current().SetDebugLog(debug);
}

void PlatformService::Initialize()
{
    Log::Info("[PLATFORM SERVICE] Initialize");
    // Without automatic sign-in there is nothing to wait for, so the service counts as initialized
    // at once.
    if (!Options::AudoSignIn()) {
        m_isInitialized = true;
        return;
    }
    SignIn(
        [self = Engine::Handle<PlatformService>(*this)](bool /*ok*/) {
            if (!self)
                return;
            // Set whatever the sign-in gave, so a refusal does not keep those who wait for
            // initialization waiting.
            self->m_isInitialized = true;
            if (CloudService::IsValidInstance())
                CloudService::Instance()->TrySignInWithDefaultPlatformService();
        },
        false);
}

// Delays a result that is already known to the end of the frame, so the caller is not called back
// from inside its own SignIn call.
Engine::Routine PlatformService::ReportAtEndOfFrame(bool result, ResultCallback callback)
{
    co_await Engine::EndOfFrame();
    if (callback)
        callback(result);
}

void PlatformService::SignIn(ResultCallback resultCallback, bool isForced)
{
    // The editor reports success without touching the backend or the authenticated flag. A forced
    // call asks the backend again even when the player is signed in.
    if (IsEditor() || (m_isAuthenticated && !isForced)) {
        StartRoutine(ReportAtEndOfFrame(true, std::move(resultCallback)));
        return;
    }
    GamesBackend::Current().Authenticate(
        [self = Engine::Handle<PlatformService>(*this), resultCallback = std::move(resultCallback)](bool ok) {
            if (!self) {
                // The caller is still answered when the service is gone; OpenScreen, for one,
                // relies on this to take its progress indicator down.
                if (resultCallback)
                    resultCallback(false);
                return;
            }
            if (!self->m_achievements.empty()) {
                GamesBackend::Current().LoadAchievements([self](std::vector<ZorvKel3::AchievementState> states) {
                    std::vector<LoadedAchievement> list;
                    for (auto& state : states)
                        list.push_back({std::move(state.id), state.completed});
                    // The states come in a second, later answer, so the handle has to be tested
                    // again.
                    if (self)
                        self->OnLoadAchievements(list);
                });
            }
            self->m_isAuthenticated = ok;
            // Initialize reads this option, so on Android a refused sign-in also turns off the
            // automatic attempt of a later start.
            if (CurrentPlatform() == Engine::Platform::Android)
                Options::SetAudoSignIn(ok);
            if (ok) {
                Log::Trace("[PLATFORM SERVICE] Authenticated");
                self->PrepareLeaderboards();
            }
            if (resultCallback)
                resultCallback(ok);
        });
}

void PlatformService::OnLoadAchievements(const std::vector<LoadedAchievement>& list)
{
    Log::Trace("Load achievements.");
    // Built once, from platform identifier to position in m_achievements. SetAchievements
    // therefore has to come before the first load, or the positions would describe the old list.
    // An unset dictionary also tells UpdateAchievement that no states have arrived yet.
    if (!m_achievementsDict) {
        m_achievementsDict.emplace();
        for (size_t index = 0; index < m_achievements.size(); ++index)
            m_achievementsDict->emplace(m_achievements[index].Id(), index);
    }
    for (const LoadedAchievement& loaded : list) {
        Log::Trace(fmt::format("Achievement - ID: {}, Completed: {}", loaded.id, loaded.completed ? "True" : "False"));
        // Identifiers that are not among the configured achievements are ignored.
        if (const auto found = m_achievementsDict->find(loaded.id); found != m_achievementsDict->end())
            m_achievements[found->second].IsCompleted = loaded.completed;
    }
}

void PlatformService::PrepareLeaderboards()
{
    // Later sign-ins keep the first table, so leaderboards set after it was filled are not found
    // by GetLeaderboard.
    if (!m_leaderBoardTable.empty())
        return;
    for (const Leaderboard& leaderboard : m_leaderBoards)
        m_leaderBoardTable.emplace(Engine::ToLower(leaderboard.m_category), leaderboard);
}

// Both the keys and the search are lowercased, so "LEVEL" finds the "Level" entry. The result is
// null for an unknown category and before the first successful sign-in. The pointer leads into the
// table, which keeps ownership.
const PlatformService::Leaderboard* PlatformService::GetLeaderboard(std::string_view id) const
{
    const auto found = m_leaderBoardTable.find(Engine::ToLower(id));
    return found == m_leaderBoardTable.end() ? nullptr : &found->second;
}

void PlatformService::ReportLeaderboard(std::string_view id, long score)
{
    if (IsEditor() || !m_isAuthenticated)
        return;
    const Leaderboard* leaderboard = GetLeaderboard(id);
    if (!leaderboard) {
        Log::Error(fmt::format("Invalid leaderboard id - {}", id));
        return;
    }
    Log::Trace(fmt::format("Report score - id: {}, score: {}", id, score));
    GamesBackend::Current().ReportScore(leaderboard->Id(), score, [](bool) {});
}

void PlatformService::OpenLeaderboards()
{
    OpenScreen(true);
}

void PlatformService::OpenAchievements()
{
    OpenScreen(false);
}

void PlatformService::OpenScreen(bool leaderboards)
{
    // Captures only the flag, by value, because the sign-in callback may run it long after
    // OpenScreen has returned.
    const auto open = [leaderboards] {
        ZorvKel3::ServiceScreens& screens = ZorvKel3::ServiceScreens::Current();
        leaderboards ? screens.OpenLeaderboards() : screens.OpenAchievements();
    };
    if (m_isAuthenticated && GamesBackend::Current().IsAuthenticated()) {
        open();
        return;
    }
    // Raised before SignIn and lowered in its callback on success and failure alike, so a refusal
    // does not leave the indicator up.
    ZorvKel3::ServiceScreens::Current().ShowProgress(true);
    SignIn(
        [open](bool ok) {
            ZorvKel3::ServiceScreens::Current().ShowProgress(false);
            if (ok)
                open();
        },
        false);
}

// Reports at most one achievement per call. With goals 30, 90 and 180 all open, 100 points
// complete the first; the next call with 100 completes the second, and a third stops at 180
// without a report.
void PlatformService::UpdateAchievement(std::string_view id, int points)
{
    if (CurrentPlatform() == Engine::Platform::Editor)
        return;
    Log::Trace(fmt::format("Update stars - {}", points));
    if (!m_isAuthenticated || !m_achievementsDict) {
        Log::Trace("Not initialized achievements system.");
        return;
    }
    for (Achievement& achievement : m_achievements) {
        if (achievement.m_name != id || achievement.IsCompleted)
            continue;
        if (points >= achievement.m_goalPoint) {
            Log::Trace("Update stars - id: " + achievement.Id());
            GamesBackend::Current().ReportAchievement(achievement.Id(), 100.0, [](bool) {});
            achievement.IsCompleted = true;
        }
        return;
    }
}

void PlatformService::OpenReview(ResultCallback callback)
{
    StartRoutine(Reviewing(std::move(callback)));
}

// The two pauses put the callback at least about 0.2 seconds after the start, with the market page
// opened between them.
Engine::Routine PlatformService::Reviewing(ResultCallback callback)
{
    ZorvKel3::ServiceScreens::Current().ShowProgress(true);
    co_await Engine::Seconds(0.1f);
    if (SystemConfigure::IsValidInstance())
        SystemConfigure::Instance()->OpenMarketPage();
    co_await Engine::Seconds(0.1f);
    ZorvKel3::ServiceScreens::Current().ShowProgress(false);
    if (callback)
        callback(true);
}

// Saved games. The fields hold the latest request; each request also keeps its own data and callback, so a second
// one that overlaps the first neither takes its answer nor commits in its place.
void PlatformService::Save(std::string fileName, std::string data, ResultCallback callback)
{
    // The copy must be taken before the text is moved into the commit closure below.
    m_saveData = data;
    m_saveCallback = callback;
    const auto answer = [callback](bool ok) {
        if (callback)
            callback(ok);
    };
    auto commit = [fileName, data = std::move(data), answer] {
        GamesBackend::Current().CommitSavedGame(fileName, data, answer);
    };
    if (m_isAuthenticated) {
        commit();
        return;
    }
    // The closure owns the file name and the data, so the commit can wait for the sign-in. A
    // refusal answers false and writes nothing.
    SignIn(
        [commit = std::move(commit), answer](bool ok) {
            if (ok)
                return commit();
            answer(false);
        },
        false);
}

void PlatformService::Load(std::string fileName, std::function<void(std::optional<std::string>)> callback)
{
    m_loadCallback = callback;
    const auto answer = [callback](std::optional<std::string> data) {
        if (callback)
            callback(std::move(data));
    };
    // Runs now or after the sign-in, like the commit in Save; a refused sign-in answers with no
    // data.
    auto read = [fileName, answer] { GamesBackend::Current().ReadSavedGame(fileName, answer); };
    if (m_isAuthenticated) {
        read();
        return;
    }
    SignIn(
        [read = std::move(read), answer](bool ok) {
            if (ok)
                return read();
            answer(std::nullopt);
        },
        false);
}

// Goes straight to the backend: unlike Save and Load, it does not sign in first.
void PlatformService::RequestServerAuthCode(bool forceRefreshToken, std::function<void(std::string)> callback)
{
    GamesBackend::Current().RequestServerAuthCode(forceRefreshToken, std::move(callback));
}

} // namespace ZorvFrame
