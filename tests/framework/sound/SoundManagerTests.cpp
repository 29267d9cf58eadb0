/*
 * Runs the sound manager on a null audio device whose voices record their clip and their number of
 * starts. The fixture registers one named effect; the tests then play effects through static calls
 * and music through the manager. Guard times and fades follow game time, so the tests move the
 * world on and read volumes and start counts in between.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullDevice.h"
#include "framework/core/Options.h"
#include "framework/sound/SoundManager.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"

#include <gtest/gtest.h>

namespace ZorvFrame::Sound {
namespace {

using Engine::AudioClip;
using Engine::Object;

// Fills the clip with 8000 equal samples for each second: 0.3 s gives 2400, 30 s gives 240,000.
// The long clips cannot run out within a test, as none plays for more than about a second.
AudioClip MakeClip(const char* name, float seconds)
{
    return AudioClip(name, 8000, 1, std::vector<int16_t>(static_cast<size_t>(8000 * seconds), 100));
}

struct Fixture {
    Engine::Testing::PlatformTwins twins;
    // Declared before the world, so the device is in place when the world is built and is still
    // there when it is destroyed.
    Engine::ScopedCurrent<Engine::AudioDevice, Engine::NullDevice> device;
    Engine::Testing::TestWorld world;
    AudioClip burst = MakeClip("burst", 0.3f);
    AudioClip title = MakeClip("title", 30);
    AudioClip map = MakeClip("map", 30);
    SoundManager* manager = nullptr;
    NamedSfx named;

    Fixture()
    {
        manager = &Object::Create("sound").AddComponent<SoundManager>();
        manager->Initialize();
        named.m_name = "Burst";
        named.m_audipClip = &burst;
        manager->RegisterNamedSfxs(std::span(&named, 1));
    }

    // Adds up the starts of the voices numbered 1 to 64 that hold this clip. Numbers that the
    // device does not know are skipped.
    int Starts(const AudioClip& clip) const
    {
        int starts = 0;
        for (uint32_t voice = 1; voice <= 64; ++voice) {
            if (const auto* state = device->Find(static_cast<Engine::AudioVoice>(voice));
                state && state->m_clip == &clip)
                starts += state->m_starts;
        }
        return starts;
    }
};

TEST(SoundManager, ANamedEffectPlaysAgainOnlyAfterItsGuardTime)
{
    Fixture f;
    SoundManager::Play("burst");
    EXPECT_EQ(f.Starts(f.burst), 0) << "in the first 0.1 s of game time the guard holds from time 0";
    // From here the calls come at 0.1 s (plays), 0.15 s (too soon), 0.25 s (plays) and 0.3 s (too
    // soon again, this time through the record itself).
    f.world.Play(0.1f);
    SoundManager::Play("bURST");
    f.world.Play(0.05f);
    SoundManager::Play("burst");
    EXPECT_EQ(f.Starts(f.burst), 1);
    f.world.Play(0.1f);
    SoundManager::Play("burst");
    EXPECT_EQ(f.Starts(f.burst), 2);

    SoundManager::Play("");
    SoundManager::Play("unknown");
    EXPECT_EQ(f.Starts(f.burst), 2);
    f.world.Play(0.05f);
    SoundManager::Play(f.named);
    EXPECT_EQ(f.Starts(f.burst), 2) << "the record and its name share one guard";
}

TEST(SoundManager, MutedEffectsPlayNothing)
{
    Fixture f;
    Options::SetSoundOn(false);
    // The changed option is passed on to the manager by this call.
    f.manager->ApplySettings();
    SoundManager::Play("burst");
    SoundManager::Play(&f.burst, 1);
    EXPECT_EQ(f.Starts(f.burst), 0);
}

TEST(SoundManager, TheSameMusicGoesOnAndAnotherFadesIn)
{
    Fixture f;
    Engine::AudioSource& music = f.manager->MusicSource();
    f.manager->PlayMusic(&f.title, 0.5f);
    EXPECT_EQ(music.Clip(), &f.title);
    EXPECT_FLOAT_EQ(music.Volume(), 0);
    f.world.Play(0.25f);
    // Half of the 0.5 s fade gives about half the volume; the tolerance leaves room for the length
    // of a frame. At 0.55 s the fade is complete.
    EXPECT_NEAR(music.Volume(), 0.5f, 0.05f);
    f.world.Play(0.3f);
    EXPECT_FLOAT_EQ(music.Volume(), 1);

    f.manager->PlayMusic(&f.title, 0.5f);
    EXPECT_FLOAT_EQ(music.Volume(), 1) << "no restart and no fade";
    EXPECT_EQ(f.Starts(f.title), 1);
}

TEST(SoundManager, StoppingFadesOutAndLeavesNoMusic)
{
    Fixture f;
    Engine::AudioSource& music = f.manager->MusicSource();
    f.manager->PlayMusic(&f.title, 0);
    f.manager->StopMusic(0.5f);
    f.world.Play(0.25f);
    EXPECT_NEAR(music.Volume(), 0.5f, 0.05f);
    f.world.Play(0.3f);
    // The music is dropped when the fade has ended, not when the stop is asked for.
    EXPECT_EQ(f.manager->CurrentMusic(), nullptr);
    EXPECT_FALSE(music.IsPlaying());
    f.manager->PlayMusic(&f.map, 0);
    EXPECT_TRUE(music.IsPlaying());
}

TEST(SoundManager, MutedMusicTakesNoBridgeAndStaysMuted)
{
    Fixture f;
    Options::SetMusicOn(false);
    f.manager->ApplySettings();
    f.manager->PlayMusic(&f.title, 0);
    f.manager->PlayBridge(&f.map, 0.5f);
    EXPECT_FALSE(f.manager->BridgeSource().IsPlaying());
    // Lifting this mute does not overrule the option, which still has music switched off.
    f.manager->MuteMusic(false);
    EXPECT_TRUE(f.manager->MusicSource().Mute());
}

TEST(SoundManager, TheBridgeCrossFadesWithTheMusic)
{
    Fixture f;
    f.manager->PlayMusic(&f.title, 0);
    f.manager->PlayBridge(&f.map, 0.5f);
    f.world.Play(0.6f);
    // The music is faded to silence but not dropped, so stopping the bridge can bring it back to
    // full volume.
    EXPECT_FLOAT_EQ(f.manager->MusicSource().Volume(), 0);
    EXPECT_FLOAT_EQ(f.manager->BridgeSource().Volume(), 1);
    f.manager->StopBridge(0.5f);
    f.world.Play(0.6f);
    EXPECT_FLOAT_EQ(f.manager->MusicSource().Volume(), 1);
    EXPECT_FALSE(f.manager->BridgeSource().IsPlaying());
}

} // namespace
} // namespace ZorvFrame::Sound
