/*
 * Checks the player options, which are static functions over the preference store. Most tests
 * write through a setter or straight into the store, then read back both the getter and the raw
 * value, so key names and number codes are pinned as well. Platform rules are tried by swapping in
 * other Settings for a scope. Each test makes its own PlatformTwins for the store, clock, console
 * and tracking status.
 */
#include "engine/platform/Settings.h"
#include "framework/core/Options.h"
#include "support/engine/PlatformTwins.h"

#include <gtest/gtest.h>

using namespace ZorvFrame;
using Engine::Testing::PlatformTwins;
using Engine::Testing::ScopedEnvironment;

namespace {

// The other settings keep their defaults. ScopedValue puts the result in force until its scope
// ends.
Settings OnPlatform(Platform platform)
{
    Settings settings;
    settings.platform = platform;
    return settings;
}

} // namespace

TEST(Options, MissingKeysGiveTheDefaults)
{
    PlatformTwins twins;
    EXPECT_FALSE(Options::TermsAndPrivacyAgreed());
    EXPECT_TRUE(Options::SoundOn());
    EXPECT_TRUE(Options::MusicOn());
    EXPECT_TRUE(Options::AllowNotification());
    EXPECT_TRUE(Options::IsExcitedCenter());
    EXPECT_FALSE(Options::IsExcitedLeftTop());
    EXPECT_FALSE(Options::IsExcitedOnlySound());
    EXPECT_FALSE(Options::AudoSignIn());
    EXPECT_TRUE(Options::Vibration());
    // Reading a default must not store it.
    EXPECT_FALSE(twins.Preferences().HasKey("zorvframe.options.sound"));
}

TEST(Options, FlagsAreStoredAsOneOrZeroUnderTheirKeys)
{
    PlatformTwins twins;
    // Getters and setters are plain function pointers, so one loop can run each flag through the
    // same steps.
    const struct {
        const char* key;
        void (*set)(bool);
        bool (*get)();
    } flags[] = {
        {"zorvframe.options.terms", Options::SetTermsAndPrivacyAgreed, Options::TermsAndPrivacyAgreed},
        {"zorvframe.options.sound", Options::SetSoundOn, Options::SoundOn},
        {"zorvframe.options.music", Options::SetMusicOn, Options::MusicOn},
        {"zorvframe.options.notification", Options::SetAllowNotification, Options::AllowNotification},
        {"zorvframe.options.auto_signin", Options::SetAudoSignIn, Options::AudoSignIn},
        {"zorvframe.options.vibration", Options::SetVibration, Options::Vibration},
    };
    for (const auto& [key, set, get] : flags) {
        set(true);
        // The fallback of -1 tells a missing key from a stored 0.
        EXPECT_EQ(twins.Preferences().GetInt(key, -1), 1) << key;
        EXPECT_TRUE(get()) << key;
        set(false);
        EXPECT_EQ(twins.Preferences().GetInt(key, -1), 0) << key;
        EXPECT_FALSE(get()) << key;
        // Read on every call, and true for anything above 0.
        twins.Preferences().SetInt(key, 5);
        EXPECT_TRUE(get()) << key;
        twins.Preferences().SetInt(key, -3);
        // A test for "not zero" would fail here: negative values count as off.
        EXPECT_FALSE(get()) << key;
    }
}

TEST(Options, TheComboCheerPlaceIsOneCode)
{
    PlatformTwins twins;
    // The places share one key, so choosing one unsets the others. Left top is 1 and the centre 0.
    Options::SetIsExcitedLeftTop(true);
    EXPECT_EQ(twins.Preferences().GetInt("zorvframe.options.excitedposition", -1), 1);
    EXPECT_TRUE(Options::IsExcitedLeftTop());
    EXPECT_FALSE(Options::IsExcitedCenter());

    // Setting a place to false stores nothing, since false doesn't say which place should take
    // over. The code stays 1.
    Options::SetIsExcitedLeftTop(false);
    Options::SetIsExcitedCenter(false);
    EXPECT_EQ(twins.Preferences().GetInt("zorvframe.options.excitedposition", -1), 1);

    Options::SetIsExcitedOnlySound(true);
    EXPECT_TRUE(Options::IsExcitedOnlySound());
    EXPECT_FALSE(Options::IsExcitedLeftTop());
    Options::SetIsExcitedCenter(true);
    EXPECT_EQ(twins.Preferences().GetInt("zorvframe.options.excitedposition", -1), 0);
}

TEST(Options, AutoSignInIsAlwaysOnOnIos)
{
    PlatformTwins twins;
    Options::SetAudoSignIn(false);
    {
        // The stored value is still false; on iOS the getter answers true regardless. The inner
        // block ends this override before the editor one begins.
        const ScopedValue<Settings> ios(OnPlatform(Platform::Ios));
        EXPECT_TRUE(Options::AudoSignIn());
    }
    const ScopedValue<Settings> editor(OnPlatform(Platform::Editor));
    EXPECT_FALSE(Options::AudoSignIn());
}

TEST(Options, AllowingNotificationsSwitchesPushDeliveryWhenThereIsAService)
{
    PlatformTwins twins;
    // No switch is set yet, so this call changes the preference alone and adds nothing to the list
    // below.
    Options::SetAllowNotification(false);
    std::vector<bool> switched;
    Options::SetPushDeliverySwitch([&](bool enable) { switched.push_back(enable); });
    Options::SetAllowNotification(true);
    Options::SetAllowNotification(false);
    // The switch is static and holds a reference to the local list, so it has to go before the
    // test ends. The call after it must work without a switch.
    Options::SetPushDeliverySwitch({});
    Options::SetAllowNotification(true);
    EXPECT_EQ(switched, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Options::AllowNotification());
}

TEST(Options, TheTrackingCheckComesBackAfterSevenDaysOnIos)
{
    // Berlin moves its clocks forward on 30 March 2025, inside the seven days tested below.
    const ScopedEnvironment zone("TZ", "Europe/Berlin");
    PlatformTwins twins;
    const ScopedValue<Settings> ios(OnPlatform(Platform::Ios));
    twins.Clock().SetLocal({.year = 2025, .month = 3, .day = 25, .hour = 12});

    // Without a stored date the answer is no, so the check has to be started by an update first.
    EXPECT_FALSE(Options::NeedCheckAppTrackingTransparency()) << "nothing stored";
    Options::UpdateAppTrackingCheck();
    EXPECT_EQ(twins.Preferences().GetString("zorvframe.options.apptracking_date"), "2025-03-25 12:00:00");
    EXPECT_EQ(twins.Console().Texts().back(), "[QUELLARK] [0:0:0 - TRACE] ");
    EXPECT_FALSE(Options::NeedCheckAppTrackingTransparency());
    // The check traces the date text it read.
    EXPECT_EQ(twins.Console().Texts().back(), "[QUELLARK] [0:0:0 - TRACE] 2025-03-25 12:00:00");

    // Across the change to summer time, seven calendar days are what count.
    twins.Clock().SetLocal({.year = 2025, .month = 4, .day = 1, .hour = 11, .minute = 59, .second = 59});
    // One second short of the seventh day.
    EXPECT_FALSE(Options::NeedCheckAppTrackingTransparency());
    twins.Clock().SetLocal({.year = 2025, .month = 4, .day = 1, .hour = 12});
    // 167 hours have passed, not 168, because of the lost hour. Counting seven times 24 hours
    // would still answer no.
    EXPECT_TRUE(Options::NeedCheckAppTrackingTransparency());

    // Once tracking is authorized the check stays away, however old the date; a denial lets it
    // come back.
    twins.Tracking().SetStatus(TrackingAuthorization::Authorized);
    EXPECT_FALSE(Options::NeedCheckAppTrackingTransparency());
    twins.Tracking().SetStatus(TrackingAuthorization::Denied);
    EXPECT_TRUE(Options::NeedCheckAppTrackingTransparency());

    // A date without a time is accepted too, while text that is no date counts as no check needed.
    twins.Preferences().SetString("zorvframe.options.apptracking_date", "2025-03-01");
    EXPECT_TRUE(Options::NeedCheckAppTrackingTransparency());
    twins.Preferences().SetString("zorvframe.options.apptracking_date", "yesterday");
    EXPECT_FALSE(Options::NeedCheckAppTrackingTransparency());
}

TEST(Options, TheTrackingCheckIsOnlyForIos)
{
    PlatformTwins twins;
    twins.Preferences().SetString("zorvframe.options.apptracking_date", "2000-01-01 00:00:00");
    const ScopedValue<Settings> android(OnPlatform(Platform::Android));
    // The old date and the undetermined status would both call for a check on iOS, so the platform
    // alone decides. The empty console shows that the date isn't even traced.
    EXPECT_FALSE(Options::NeedCheckAppTrackingTransparency());
    EXPECT_TRUE(twins.Console().Lines().empty());
    EXPECT_EQ(AppTracking::Current().Status(), TrackingAuthorization::NotDetermined);
}
