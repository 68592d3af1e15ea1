/*
 * Drives MusicController with a simulated clock and watches the level, clip and position of its
 * one audio source. Fades advance as frames are stepped, while mute and master volume set the
 * level directly. The playback shift is the position inside the looping track, which callers can
 * hand back to resume it.
 */
#include "game/device/MusicController.h"

#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

MusicData Track(const std::string& name, float seconds, float volume)
{
    // At 1000 mono samples a second, a length of 4 seconds becomes 4000 samples, so loop positions
    // are easy to work out.
    return {std::make_shared<const Engine::AudioClip>(
                name, std::vector<float>(static_cast<std::size_t>(seconds * 1000.0f), 0.1f), 1000, 1),
            volume, 1.0f};
}

class MusicControllerTest : public ::testing::Test {
protected:
    // Creates the source that Voice() dereferences; before Initialize it is null.
    void SetUp() override { music.Initialize(); }

    void Frames(int count, double seconds = 0.1)
    {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the Tick, so the frame sees the new time and a fade gains
            // exactly one step per frame.
            runtime.simulatedClock()->Advance(seconds);
            runtime.Tick();
        }
    }
    Engine::AudioSource& Voice() const { return *music.source(); }

    Engine::Runtime runtime;
    // The shared instance, made afresh in this runtime.
    MusicController& music = *MusicController::Instance();
    const MusicData theme = Track("theme", 4.0f, 0.5f);
};

TEST_F(MusicControllerTest, ATrackFadesInFromSilenceAndLoops)
{
    // Moves the time off zero, so a start time that was left unset would not match by chance.
    Frames(3);
    music.FadeAudioClipIn(theme, 1.0f);
    EXPECT_TRUE(Voice().isPlaying());
    EXPECT_TRUE(Voice().loop());
    EXPECT_EQ(Voice().volume(), 0.0f);
    EXPECT_FLOAT_EQ(music.musicStartTime(), Engine::Time::fixedTime());
    Frames(5);
    EXPECT_GT(Voice().volume(), 0.0f);
    EXPECT_LT(Voice().volume(), 0.5f);
    Frames(5);
    EXPECT_FLOAT_EQ(Voice().volume(), 0.5f);
    // With the ten frames before, 5 seconds have passed; in a 4 second track that is position 1.
    Frames(40);
    EXPECT_TRUE(Voice().isPlaying()) << "looping past its end";
    EXPECT_NEAR(music.musicPlaybackShift(), 1.0f, 1e-3f);
}

TEST_F(MusicControllerTest, APlaybackShiftStartsPartWayInWrappedIntoTheTrack)
{
    Frames(2);
    // 9.5 seconds wraps to 1.5 in a 4 second track, and the start time is dated back by the same
    // 1.5.
    music.FadeAudioClipIn(theme, 0.5f, 9.5f);
    EXPECT_NEAR(music.musicPlaybackShift(), 1.5f, 1e-3f);
    EXPECT_NEAR(music.musicStartTime(), Engine::Time::fixedTime() - 1.5f, 1e-4f);
    Frames(2);
    EXPECT_NEAR(music.musicPlaybackShift(), 1.7f, 1e-3f);

    // Handing the position back goes on from there after a change of track.
    const float shift = music.musicPlaybackShift();
    music.FadeMusicOut(0.1f);
    // One frame of 0.1 seconds completes the fade-out, so the next fade-in is a true restart and
    // has to take its position from shift.
    Frames(1);
    music.FadeAudioClipIn(theme, 0.5f, shift);
    EXPECT_NEAR(music.musicPlaybackShift(), shift, 1e-3f);
}

TEST_F(MusicControllerTest, FadingInTheTrackAlreadyPlayingOnlyTakesItsVolume)
{
    music.FadeAudioClipIn(theme, 1.0f);
    Frames(3);
    const float midFade = Voice().volume();
    ASSERT_LT(midFade, 0.5f);

    // The copy shares the clip pointer with theme, so it counts as the track already playing.
    MusicData quieter = theme;
    quieter.volume = 0.2f;
    music.FadeAudioClipIn(quieter, 1.0f);
    EXPECT_FLOAT_EQ(Voice().volume(), 0.5f) << "the running fade is completed at once";
    EXPECT_NEAR(music.musicPlaybackShift(), 0.3f, 1e-3f) << "not restarted";
    Frames(5);
    EXPECT_FLOAT_EQ(Voice().volume(), 0.5f) << "not faded again";
    // The master volume is set to 1 just to have the level worked out again, now from the track
    // volume of 0.2.
    music.SetMasterVolume(1.0f);
    EXPECT_FLOAT_EQ(Voice().volume(), 0.2f) << "the new volume applies at the next level change";
}

TEST_F(MusicControllerTest, FadingOutStopsAndClearsTheTrackAndANewFadeInEndsAFadeOutAtOnce)
{
    music.FadeAudioClipIn(theme, 0.2f);
    Frames(5);
    music.FadeMusicOut(1.0f);
    Frames(5);
    EXPECT_GT(Voice().volume(), 0.0f);
    EXPECT_LT(Voice().volume(), 0.5f);
    Frames(5);
    EXPECT_FALSE(Voice().isPlaying());
    EXPECT_EQ(Voice().clip(), nullptr);

    music.FadeAudioClipIn(theme, 0.2f);
    Frames(5);
    music.FadeMusicOut(1.0f);
    Frames(2);
    // Two frames into a one second fade-out the track is still sounding, yet it restarts from
    // position 0 and silence instead of rising from the current level.
    music.FadeAudioClipIn(theme, 1.0f);
    EXPECT_TRUE(Voice().isPlaying()) << "the fade-out ended, cleared the clip, and the track started again";
    EXPECT_NEAR(music.musicPlaybackShift(), 0.0f, 1e-3f);
    EXPECT_EQ(Voice().volume(), 0.0f);
}

TEST_F(MusicControllerTest, MuteAndMasterVolumeSetTheLevel)
{
    music.SetMuted(true);
    music.FadeAudioClipIn(theme, 0.5f);
    Frames(10);
    EXPECT_EQ(Voice().volume(), 0.0f) << "fades in to silence while muted";
    music.SetMasterVolume(0.5f);
    EXPECT_EQ(Voice().volume(), 0.0f);
    music.SetMuted(false);
    // The level is track volume times master volume: 0.5 * 0.5 = 0.25, and later 0.5 * 0.8 = 0.4.
    // The master value set while muted was kept.
    EXPECT_FLOAT_EQ(Voice().volume(), 0.25f);
    music.SetMasterVolume(0.8f);
    EXPECT_FLOAT_EQ(Voice().volume(), 0.4f);
}

TEST_F(MusicControllerTest, ADisabledVoiceTakesTheTrackButDoesNotPlay)
{
    // The clip is still assigned to a disabled source, but playback does not start, so the later
    // fade-out has nothing to act on and leaves the clip.
    Voice().SetEnabled(false);
    music.FadeAudioClipIn(theme, 0.5f);
    EXPECT_EQ(Voice().clip(), theme.clip);
    EXPECT_FALSE(Voice().isPlaying());
    music.FadeMusicOut(0.5f);
    EXPECT_EQ(Voice().clip(), theme.clip) << "nothing playing, nothing to fade out";
}

TEST(MusicControllerUninitializedTest, NothingHappensBeforeInitialize)
{
    Engine::Runtime runtime;
    // Initialize is left out on purpose: calls are ignored and the getters must cope with a
    // missing source.
    auto& music = *MusicController::Instance();
    music.SetMuted(true);
    music.FadeAudioClipIn(Track("theme", 1.0f, 1.0f), 0.5f);
    EXPECT_FALSE(music.isMuted());
    EXPECT_EQ(music.source(), nullptr);
    EXPECT_EQ(music.musicPlaybackShift(), 0.0f);
}

} // namespace
