/*
 * Turns each option into a read or write of the engine's preferences, with no copy held in memory,
 * so a change made elsewhere under the same key is seen on the next read. Plain switches go
 * through GetFlag and SetFlag, and the three cheer properties share one stored code. The only
 * state kept here is the push delivery switch.
 */
#include "framework/core/Options.h"

#include "engine/platform/AppTracking.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "framework/core/Log.h"

namespace ZorvFrame {

namespace {

bool GetFlag(std::string_view key, bool defaultValue)
{
    // The default goes in as 1 or 0, so a missing key passes the same test as a stored value.
    return Preferences::Current().GetInt(key, defaultValue ? 1 : 0) > 0;
}

void SetFlag(std::string_view key, bool value)
{
    Preferences::Current().SetInt(key, value ? 1 : 0);
}

int ExcitedPosition()
{
    return Preferences::Current().GetInt(Options::EXCITED_POSITION_KEY, Options::EXCITED_CENTER);
}

void SetExcitedPosition(bool value, int code)
{
    // False writes nothing because the code always names one place; to leave a place, another must
    // be set to true. Storing 1 for left top, for example, turns IsExcitedCenter false by itself.
    if (value)
        Preferences::Current().SetInt(Options::EXCITED_POSITION_KEY, code);
}

bool OnIos()
{
    return Settings::Current().platform == Platform::Ios;
}

} // namespace

bool Options::TermsAndPrivacyAgreed()
{
    return GetFlag(TERMS_KEY, false);
}

void Options::SetTermsAndPrivacyAgreed(bool value)
{
    SetFlag(TERMS_KEY, value);
}

bool Options::SoundOn()
{
    return GetFlag(SOUND_KEY, true);
}

void Options::SetSoundOn(bool value)
{
    SetFlag(SOUND_KEY, value);
}

bool Options::MusicOn()
{
    return GetFlag(MUSIC_KEY, true);
}

void Options::SetMusicOn(bool value)
{
    SetFlag(MUSIC_KEY, value);
}

bool Options::AllowNotification()
{
    return GetFlag(NOTIFICATION_KEY, true);
}

void Options::SetAllowNotification(bool value)
{
    SetFlag(NOTIFICATION_KEY, value);
    if (s_pushDelivery)
        s_pushDelivery(value);
}

bool Options::IsExcitedCenter()
{
    return ExcitedPosition() == EXCITED_CENTER;
}

bool Options::IsExcitedLeftTop()
{
    return ExcitedPosition() == EXCITED_LEFT_TOP;
}

bool Options::IsExcitedOnlySound()
{
    return ExcitedPosition() == EXCITED_ONLY_SOUND;
}

void Options::SetIsExcitedCenter(bool value)
{
    SetExcitedPosition(value, EXCITED_CENTER);
}

void Options::SetIsExcitedLeftTop(bool value)
{
    SetExcitedPosition(value, EXCITED_LEFT_TOP);
}

void Options::SetIsExcitedOnlySound(bool value)
{
    SetExcitedPosition(value, EXCITED_ONLY_SOUND);
}

bool Options::AudoSignIn()
{
    // On iOS the stored flag is not consulted, though SetAudoSignIn still writes it.
    return OnIos() || GetFlag(AUTO_SIGN_IN_KEY, false);
}

void Options::SetAudoSignIn(bool value)
{
    SetFlag(AUTO_SIGN_IN_KEY, value);
}

bool Options::Vibration()
{
    return GetFlag(VIBRATION_KEY, true);
}

void Options::SetVibration(bool value)
{
    SetFlag(VIBRATION_KEY, value);
}

bool Options::NeedCheckAppTrackingTransparency()
{
    if (!OnIos() || AppTracking::Current().Status() == TrackingAuthorization::Authorized)
        return false;
    const std::string stored = Preferences::Current().GetString(APP_TRACKING_DATE_KEY, "");
    Log::Trace(stored);
    // The stored text may hold a date with a time or a date alone, so the fuller form is tried
    // first. Text that neither parser accepts means no check is due.
    std::optional<LocalTime> last = LocalTime::ParseDateTime(stored);
    if (!last)
        last = LocalTime::ParseDate(stored);
    if (!last)
        return false;
    // A difference of 6 days gives false and 7 gives true.
    return LocalTime::CivilDaysBetween(*last, Clock::Current().Local()) >= APP_TRACKING_CHECK_DAYS;
}

void Options::UpdateAppTrackingCheck()
{
    // NeedCheckAppTrackingTransparency parses this text, so the format must stay readable by one
    // of its two parsers.
    Preferences::Current().SetString(APP_TRACKING_DATE_KEY, Clock::Current().Local().Format());
}

void Options::SetPushDeliverySwitch(std::function<void(bool enable)> pushDelivery)
{
    // Setting the switch does not call it; it first runs at the next SetAllowNotification.
    s_pushDelivery = std::move(pushDelivery);
}

} // namespace ZorvFrame
