/*
 * Drives AudioSource against NullDevice, whose voices can be read back for their clip, gain,
 * pitch, loop and mute. Settings pass from the source to its voices, and time moves when a test
 * calls Update, so a clip ends at an exact, repeatable moment. Playing lists the voices that
 * sound, the source's own clip ahead of its one-shots. The device is declared before the source in
 * these tests, since the source gives its voices back to it when it is destroyed.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullDevice.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// A clip of `seconds` of silence at 1000 frames a second, so lengths read plainly.
AudioClip Clip(std::string name, double seconds)
{
    // With one channel, samples and frames are the same number: 1.5 seconds would be 1500 zeros. A
    // source is given a pointer to its clip, so the tests keep the returned clip in a variable.
    return AudioClip(std::move(name), 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000)));
}

TEST(AudioSource, HandsItsSettingsToTheVoiceItPlays)
{
    NullDevice device;
    AudioSource music(device);
    const AudioClip tune = Clip("orchard", 60);

    music.SetClip(&tune);
    music.SetLoop(true);
    music.SetVolume(0.5f);
    music.SetPitch(1.2f);
    music.Play();
    // Muted after Play while the rest is set before it, so a setting is seen to reach a voice both
    // at its start and while it sounds.
    music.SetMute(true);

    // An ASSERT, because the next line takes element 0.
    ASSERT_EQ(device.Playing().size(), 1u);
    const NullDevice::Voice& voice = *device.Playing()[0];
    EXPECT_EQ(voice.m_clip, &tune);
    EXPECT_FLOAT_EQ(voice.m_gain, 0.5f);
    EXPECT_FLOAT_EQ(voice.m_pitch, 1.2f);
    EXPECT_TRUE(voice.m_loop);
    EXPECT_TRUE(voice.m_muted);
    EXPECT_TRUE(music.IsPlaying());

    // Out-of-range settings are held in range; a pitch of 0 would stop time, so it is refused.
    music.SetVolume(3);
    music.SetPitch(0);
    EXPECT_FLOAT_EQ(music.Volume(), 1);
    EXPECT_FLOAT_EQ(music.Pitch(), 1.2f);

    music.Stop();
    EXPECT_TRUE(device.Playing().empty());
    EXPECT_FALSE(music.IsPlaying());
}

TEST(AudioSource, AClipEndsUnlessItLoopsAndPitchSetsItsPace)
{
    const struct {
        bool loop;
        float pitch;
        float seconds;
        bool playing;
    } cases[] = {
        {false, 1, 1.9f, true},    {false, 1, 2.1f, false}, {false, 2, 1.1f, false}, // twice as fast, half as long
        {false, 0.5f, 3.9f, true}, {true, 1, 9.0f, true},
    };
    for (const auto& [loop, pitch, seconds, playing] : cases) {
        NullDevice device;
        AudioSource source(device);
        const AudioClip clip = Clip("chime", 2);
        source.SetClip(&clip);
        source.SetLoop(loop);
        source.SetPitch(pitch);
        source.Play();
        // The time comes in two halves, so it has to add up over updates. At pitch 2, 1.1 seconds
        // use up 2.2 seconds of the 2-second clip, which ends; at 0.5, 3.9 seconds use 1.95 and it
        // still sounds.
        device.Update(seconds / 2);
        device.Update(seconds / 2);
        EXPECT_EQ(source.IsPlaying(), playing) << "loop " << loop << ", pitch " << pitch << ", after " << seconds;
    }
}

TEST(AudioSource, ANewClipStopsTheOldOneAndPlayingWithoutAClipDoesNothing)
{
    NullDevice device;
    AudioSource source(device);
    source.Play();
    EXPECT_TRUE(device.Playing().empty());

    const AudioClip first = Clip("first", 10), second = Clip("second", 10);
    source.SetClip(&first);
    source.Play();
    source.SetClip(&second);
    // The change of clip stops the voice but starts nothing; the second clip needs a Play of its
    // own.
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    ASSERT_EQ(device.Playing().size(), 1u);
    EXPECT_EQ(device.Playing()[0]->m_clip->Name(), "second");
}

TEST(AudioSource, OneShotsOverlapBesideTheClipAndTheOldestGivesWay)
{
    NullDevice device;
    AudioSource effects(device);
    const AudioClip tune = Clip("tune", 60), pop = Clip("pop", 1);
    effects.SetClip(&tune);
    effects.SetLoop(true);
    effects.SetVolume(0.8f);
    effects.Play();

    effects.PlayOneShot(pop, 0.5f);
    effects.PlayOneShot(pop, 0.25f);
    ASSERT_EQ(device.Playing().size(), 3u);
    // A one-shot's gain is the source's volume times its own: 0.8 * 0.5 here, 0.8 * 0.25 on the
    // next voice.
    EXPECT_FLOAT_EQ(device.Playing()[1]->m_gain, 0.4f);
    EXPECT_FLOAT_EQ(device.Playing()[2]->m_gain, 0.2f);

    // The source's volume, mute and pitch reach the one-shots that sound.
    effects.SetVolume(0.4f);
    effects.SetMute(true);
    effects.SetPitch(1.5f);
    // The one-shot's own 0.5 must be kept after its start, so that a new volume can be multiplied
    // in: 0.4 * 0.5.
    EXPECT_FLOAT_EQ(device.Playing()[1]->m_gain, 0.2f);
    for (const NullDevice::Voice* voice : device.Playing()) {
        EXPECT_TRUE(voice->m_muted);
        EXPECT_FLOAT_EQ(voice->m_pitch, 1.5f);
    }
    // The loop setting stays with the clip; a one-shot that took it over would not end by itself.
    EXPECT_FALSE(device.Playing()[1]->m_loop);

    // More one-shots than voices: the first one played starts over with the newest sound.
    for (int i = 2; i < AudioSource::ONE_SHOT_VOICES + 1; ++i)
        effects.PlayOneShot(pop, 1);
    // Two one-shots were started before the loop and ONE_SHOT_VOICES - 1 in it, one more than
    // there are voices for them.
    EXPECT_EQ(device.Playing().size(), 1u + AudioSource::ONE_SHOT_VOICES);
    EXPECT_EQ(device.Playing()[1]->m_starts, 2);
    // The newest sound's 0.4 * 1, no longer the 0.2 of the one it replaced.
    EXPECT_FLOAT_EQ(device.Playing()[1]->m_gain, 0.4f);

    // A one-shot's end leaves the clip playing; Stop ends everything.
    device.Update(1.0f);
    // At pitch 1.5 a one-second pop lasts about 0.67 seconds, so this update ends the one-shots
    // while the looping tune goes on.
    EXPECT_EQ(device.Playing().size(), 1u);
    EXPECT_TRUE(effects.IsPlaying());
    effects.PlayOneShot(pop);
    effects.Stop();
    EXPECT_TRUE(device.Playing().empty());
}

TEST(AudioSource, StandsStillWhileTheDeviceIsPaused)
{
    NullDevice device;
    AudioSource source(device);
    const AudioClip clip = Clip("chime", 1);
    source.SetClip(&clip);
    source.Play();
    device.SetPaused(true);
    // Five seconds would outlast the one-second clip if they counted. A paused source still says
    // that it is playing.
    device.Update(5);
    EXPECT_TRUE(source.IsPlaying());
    device.SetPaused(false);
    device.Update(1.5f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSource, GivesItsVoicesBackWhenItGoes)
{
    NullDevice device;
    {
        AudioSource source(device);
        // The voices are taken when the source is made, before anything plays: one for the clip
        // and the rest for one-shots.
        EXPECT_EQ(device.VoiceCount(), 1u + AudioSource::ONE_SHOT_VOICES);
    }
    EXPECT_EQ(device.VoiceCount(), 0u);
}

} // namespace
} // namespace Engine
