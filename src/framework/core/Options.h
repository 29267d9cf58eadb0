#pragma once

// The player's stored options, kept in the engine's preferences under the keys below. Getters read the stored value
// on every call and setters write it at once. A flag reads as true when its stored integer is above 0 and is stored
// as 1 or 0. The combo cheer's place is one stored code behind three properties.

#include "framework/ZorvFrame.h"

#include <functional>
#include <string_view>

namespace ZorvFrame {

class Options {
public:
    static constexpr std::string_view TERMS_KEY = "zorvframe.options.terms";
    static constexpr std::string_view SOUND_KEY = "zorvframe.options.sound";
    static constexpr std::string_view MUSIC_KEY = "zorvframe.options.music";
    static constexpr std::string_view NOTIFICATION_KEY = "zorvframe.options.notification";
    static constexpr std::string_view EXCITED_POSITION_KEY = "zorvframe.options.excitedposition";
    static constexpr std::string_view AUTO_SIGN_IN_KEY = "zorvframe.options.auto_signin";
    static constexpr std::string_view VIBRATION_KEY = "zorvframe.options.vibration";
    static constexpr std::string_view APP_TRACKING_DATE_KEY = "zorvframe.options.apptracking_date";
    // The chosen display language, which the text table reads and writes.
    static constexpr std::string_view LANGUAGE_KEY = "ZorvFrame.options.language";

    // Where combo cheers appear.
    static constexpr int EXCITED_CENTER = 0;
    static constexpr int EXCITED_LEFT_TOP = 1;
    static constexpr int EXCITED_ONLY_SOUND = 2;
    // Days after the last tracking check before the next one.
    static constexpr double APP_TRACKING_CHECK_DAYS = 7.0;

    static bool TermsAndPrivacyAgreed();
    static void SetTermsAndPrivacyAgreed(bool value);
    static bool SoundOn();
    static void SetSoundOn(bool value);
    static bool MusicOn();
    static void SetMusicOn(bool value);
    static bool AllowNotification();
    // Stores the value, then switches push delivery to match when the push service is there.
    static void SetAllowNotification(bool value);

    static bool IsExcitedCenter();
    static bool IsExcitedLeftTop();
    static bool IsExcitedOnlySound();
    // Each stores its own code when given true, and does nothing when given false.
    static void SetIsExcitedCenter(bool value);
    static void SetIsExcitedLeftTop(bool value);
    static void SetIsExcitedOnlySound(bool value);

    // Always true on iOS.
    static bool AudoSignIn();
    static void SetAudoSignIn(bool value);
    static bool Vibration();
    static void SetVibration(bool value);

    // True only on iOS while tracking is not authorised, when the last check is a date at least seven days ago.
    static bool NeedCheckAppTrackingTransparency();
    // Stores the current local time as the last check.
    static void UpdateAppTrackingCheck();

    // The push service's seam: it sets a switch for delivery (true on, false off) when it starts, and clears it
    // (an empty function) when it goes.
    static void SetPushDeliverySwitch(std::function<void(bool enable)> pushDelivery);

private:
    static inline std::function<void(bool)> s_pushDelivery;
};

} // namespace ZorvFrame
