/*
 * Plays the title screen from its entrance to the lobby. OnEnabled hides and resets the parts, and
 * Appearing brings them in and finally unlocks the start button. A press then goes through the
 * version check and, on iOS, the tracking question before StartImpl fades out and activates the
 * lobby. Either question can hold the start back and resume it from its own callback, so StartPlay
 * and StartImpl are reached by more than one path.
 */
#include "flow/screens/UIIntro.h"

#include "content/ContentsSetting.h"
#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Enum.h"
#include "engine/platform/AppTracking.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "flow/screens/UILoading.h"
#include "flow/screens/UIStipulation.h"
#include "framework/core/Log.h"
#include "framework/core/Subscene.h"
#include "framework/sound/SoundManager.h"
#include "framework/tables/Localize.h"
#include "framework/ui/UIManager.h"
#include "services/SystemConfigure.h"
#include "services/backends/AdNetwork.h"
#include "services/backends/CloudBackend.h"

#include <charconv>
#include <string>

namespace ZorvKel3 {

using Engine::Seconds;
using Engine::Tween;
using ZorvFrame::Log;
using ZorvFrame::SystemConfigure;
using ZorvFrame::Sound::SoundManager;
using ZorvFrame::UI::UIManager;

namespace {

const bool REGISTERED = Engine::RegisterNode<UIIntro>("UIIntro");

// The version's dotted parts as numbers; "1.10.0" gives 1, 10, 0.
std::vector<long> VersionParts(std::string_view version)
{
    std::vector<long> parts;
    while (!version.empty()) {
        const size_t dot = version.find('.');
        const std::string_view part = version.substr(0, dot);
        // The value stays 0 if the part has no leading number, and reading stops at the first
        // other character: "1.x.3" gives 1, 0, 3 and "4b" gives 4.
        long value = 0;
        std::from_chars(part.data(), part.data() + part.size(), value);
        parts.push_back(value);
        if (dot == std::string_view::npos)
            break;
        version.remove_prefix(dot + 1);
    }
    return parts;
}

void PlaySfx(ZorvFrame::Sound::Sfx ContentsSetting::*sfx)
{
    if (ContentsSetting* contents = ContentsSetting::Instance())
        SoundManager::Play(contents->*sfx);
}

} // namespace

// Compares part by part as numbers, with missing parts counted as 0. So 1.9 is older than 1.10.0,
// which a text comparison would get wrong, while 1.2 and 1.2.0 are equal and neither is older.
bool IsOlderVersion(std::string_view running, std::string_view latest)
{
    const std::vector<long> mine = VersionParts(running);
    const std::vector<long> theirs = VersionParts(latest);
    for (size_t index = 0; index < std::max(mine.size(), theirs.size()); ++index) {
        const long a = index < mine.size() ? mine[index] : 0;
        const long b = index < theirs.size() ? theirs[index] : 0;
        if (a != b)
            return a < b;
    }
    return false;
}

void UIIntro::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Ref("frogAnchor", m_frogAnchor);
    binder.Ref("bearAnchor", m_bearAnchor);
    binder.Ref("catAnchor", m_catAnchor);
    binder.Ref("bunnyAnchor", m_bunnyAnchor);
    binder.Ref("tigerAnchor", m_tigerAnchor);
    binder.Ref("shineTransform", m_shineTransform);
    binder.Ref("shineImage", m_shineImage);
    binder.Ref("startButton", m_startButton);
    binder.Ref("biAnchor", m_biAnchor);
    binder.Ref("fadeCover", m_fadeCover);
    binder.Handler("OnStart", &UIIntro::OnStart);
}

// Puts the title back to its state before the entrance, undoing what an earlier run left behind,
// such as the white cover and the enlarged shine. The version check is also armed again.
void UIIntro::OnEnabled()
{
    UILayer::OnEnabled();
    IsVerifyVersion = false;
    m_shineSpeed = 1;
    m_fadeCover->Owner().SetActive(false);
    m_fadeCover->SetColor(Engine::Color::WHITE);
    m_biAnchor->SetActive(false);
    m_shineTransform->SetLocalScale(0);
    m_shineImage->SetColor(Engine::Color::WHITE.WithAlpha(0.05f));
    m_shineTransform->SetActive(false);
    m_startButton->Owner().SetLocalScale(0);
    // Locked here and unlocked at the end of Appearing, so a press cannot start the game during
    // the entrance.
    m_startButton->SetInteractable(false);
    m_startButton->Owner().SetActive(false);
    for (Engine::Object* friendAnchor : {m_frogAnchor, m_bearAnchor, m_catAnchor, m_bunnyAnchor, m_tigerAnchor})
        friendAnchor->SetLocalScale(0);
}

void UIIntro::OnOpen()
{
    UILayer::OnOpen();
    // Stops routines left from an earlier opening, which would otherwise animate the same parts
    // alongside the new entrance.
    StopAllRoutines();
    StartRoutine("Appearing", Appearing());
}

// Grows the anchor from its current scale to 1, so it must have been set to 0 beforehand for the
// pop to show. OutBack overshoots slightly before settling.
void UIIntro::Pop(Engine::Object* anchor, float duration)
{
    Tween(*anchor).Scale(1, duration).Ease(Engine::Ease::OutBack);
}

// The waits add up to 1.25 seconds before the button accepts a press: 0.25, 0.1, 0.1, 0.3 and 0.5.
// The tweens are not awaited, so each wait sets when the next group starts, even while the last is
// still moving.
Engine::Routine UIIntro::Appearing()
{
    co_await Seconds(0.25f);
    Pop(m_frogAnchor, 0.3f);
    PlaySfx(&ContentsSetting::m_sfxIntroCharacterPop);
    co_await Seconds(0.1f);
    Pop(m_bearAnchor, 0.3f);
    Pop(m_catAnchor, 0.3f);
    PlaySfx(&ContentsSetting::m_sfxIntroCharacterPop);
    co_await Seconds(0.1f);
    m_biAnchor->SetActive(true);
    m_biAnchor->SetLocalScale(0);
    Pop(m_biAnchor, 0.5f);
    PlaySfx(&ContentsSetting::m_sfxIntroTitleSpawn);
    Pop(m_bunnyAnchor, 0.3f);
    Pop(m_tigerAnchor, 0.3f);
    PlaySfx(&ContentsSetting::m_sfxIntroCharacterPop);
    co_await Seconds(0.3f);
    m_shineTransform->SetActive(true);
    Tween(*m_shineTransform).Scale(1, 0.5f);
    // The shine turns slowly for as long as the title shows; the start makes it turn faster.
    m_shineSpin.Kill();
    // The tween loops without end, so its handle is kept for StartImpl to kill.
    m_shineSpin = Tween(*m_shineTransform).LocalRotate(-360, 24).Ease(Engine::Ease::Linear).Loops(-1);
    m_startButton->Owner().SetActive(true);
    m_startButton->Owner().SetLocalScale(0);
    Tween(m_startButton->Owner()).Scale(1, 0.5f).Ease(Engine::Ease::OutBack);
    PlaySfx(&ContentsSetting::m_sfxIntroStartSpawn);
    // Matches the button's half-second growth, so it becomes usable at full size.
    co_await Seconds(0.5f);
    m_startButton->SetInteractable(true);
}

// VerifyVersion returns true when its question is on screen, and then the start waits for the
// answer. Once a check has been completed, further presses go straight to StartPlay, so a player
// who chose the update page can still play on returning.
void UIIntro::OnStart()
{
    if (IsVerifyVersion || !VerifyVersion())
        StartPlay();
}

// The result says whether a question was opened, not whether the version is current. The two early
// exits return false and leave IsVerifyVersion unset: play is not blocked without a backend or
// network, and the next press tries the check again.
bool UIIntro::VerifyVersion()
{
    const std::string version = ZorvFrame::Version::AppVersion();
    Log::Info("Version: " + version);
    if (!SystemConfigure::IsValidInstance() || !SystemConfigure::Instance()->IsCloudBackendInitialized()) {
        Log::Warning("The cloud backend has not been initialised; the version is not checked.");
        return false;
    }
    if (!AdNetwork::Current().IsNetworkReachable()) {
        Log::Warning("Internet is not available..");
        return false;
    }
    // Any platform other than iOS reads the Android entry.
    const bool ios = Engine::Settings::Current().platform == Engine::Platform::Ios;
    const std::string latest = CloudBackend::Current().ConfigValue(ios ? "version_ios" : "version_android");
    Log::Trace("Latest release version: " + latest);
    bool result = false;
    if (IsOlderVersion(version, latest)) {
        Log::Info("Update available: " + latest);
        // The box may be answered after the title is gone, so its callback reaches the title
        // through a handle.
        Engine::Handle<UIIntro> self(*this);
        // The first callback belongs to "no" and starts the game; the second belongs to "yes" and
        // opens the update page without starting.
        UIManager::MessageBox(
            "noti", "new_version_available",
            [self] {
                if (UIIntro* intro = self.Get())
                    intro->StartPlay();
            },
            "no",
            [] {
                if (SystemConfigure::IsValidInstance())
                    SystemConfigure::Instance()->OpenUpdatePage();
            },
            "yes");
        result = true;
    }
    IsVerifyVersion = true;
    return result;
}

// The tracking question is put only on iOS and only while the status is undetermined. If its popup
// opens, the start is left to the popup's callback; if it does not, control falls through and the
// game starts at once.
void UIIntro::StartPlay()
{
    if (Engine::Settings::Current().platform == Engine::Platform::Ios) {
        const Engine::TrackingAuthorization status = Engine::AppTracking::Current().Status();
        Log::Trace("APP TRACKING STATUS: " + std::string(Engine::EnumName(status)));
        if (status == Engine::TrackingAuthorization::NotDetermined) {
            Engine::Handle<UIIntro> self(*this);
            if (UIAllowAppTracking::OPEN([self] {
                    if (UIIntro* intro = self.Get())
                        intro->StartRoutine("StartImpl", intro->StartImpl());
                }))
                return;
        }
    }
    StartRoutine("StartImpl", StartImpl());
}

// Takes about 2.8 seconds to reach the lobby: 0.3 for the shine, 1 for the fade and 1.5 behind the
// loading screen.
Engine::Routine UIIntro::StartImpl()
{
    // Locked before the first wait, so another press during the animation cannot start the
    // sequence again.
    m_startButton->SetInteractable(false);
    Tween(m_startButton->Owner()).PunchScale(Engine::Vec3(0.1f), 0.3f, 10, 1);
    PlaySfx(&ContentsSetting::m_sfxIntroStart);
    // The endless turn has to be killed before a new one takes its place, or both would rotate the
    // same object. A turn in 12 seconds instead of 24 doubles the speed.
    m_shineSpin.Kill();
    m_shineSpin = Tween(*m_shineTransform).LocalRotate(-360, 12).Ease(Engine::Ease::Linear).Loops(-1);
    Tween(*m_shineImage).Fade(0.1f, 0.3f);
    Tween(*m_shineTransform).Scale(3, 0.3f).Ease(Engine::Ease::InBack);
    PlaySfx(&ContentsSetting::m_sfxIntroStartVoice);
    co_await Seconds(0.3f);

    m_fadeCover->Owner().SetActive(true);
    // The cover was reset to opaque white, so it is made transparent before fading in; otherwise
    // the screen would turn white at once.
    m_fadeCover->SetColor(Engine::Color::WHITE.WithAlpha(0));
    Tween(*m_fadeCover).Fade(1, 1);
    co_await Seconds(1);

    // The loading screen opens once the cover is fully white, and the lobby is activated only
    // after it has had time to show.
    UILoading::OPEN();
    co_await Seconds(1.5f);
    if (ZorvFrame::SubsceneManager::IsValidInstance())
        ZorvFrame::SubsceneManager::Instance()->Activate("lobby");
}

} // namespace ZorvKel3
