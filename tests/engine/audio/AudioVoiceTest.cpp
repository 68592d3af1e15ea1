/*
 * Drives a single AudioVoice directly, without a runtime or device. Its play head can be moved in
 * two ways: Advance steps it by seconds, while MixInto adds stereo samples to a buffer and moves
 * the head by what it mixed. The tests check that both respect pitch, looping, pausing and the end
 * of the clip, and that settings are brought into range. The synthetic clips have values that make
 * the frames read and the gain applied visible in the output.
 */
#include "engine/audio/AudioVoice.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace Engine {
namespace {

// One second of a constant level at 100 frames a second: easy arithmetic.
std::shared_ptr<const AudioClip> Constant(float value, int frames = 100, int rate = 100)
{
    // With the defaults the clip lasts one second, so times in seconds also read as fractions of
    // the clip.
    return std::make_shared<const AudioClip>("constant", std::vector<float>(static_cast<std::size_t>(frames), value),
                                             rate, 1);
}

// A ramp 0, 1, 2, ... scaled down, to see which frames were read.
std::shared_ptr<const AudioClip> Ramp(int frames, int rate = 100)
{
    std::vector<float> samples;
    // Frame i holds i / 1000, so an output value times 1000 tells which position of the clip was
    // read.
    for (int i = 0; i < frames; ++i)
        samples.push_back(static_cast<float>(i) / 1000.0f);
    return std::make_shared<const AudioClip>("ramp", std::move(samples), rate, 1);
}

TEST(AudioVoiceTest, PlayHeadFollowsTimePitchAndLoop)
{
    const struct {
        const char* what;
        float pitch;
        bool loop;
        double advance;
        bool playing;
        float time;
    } cases[] = {
        {"part way", 1.0f, false, 0.25, true, 0.25f},
        {"double pitch runs twice as fast", 2.0f, false, 0.25, true, 0.5f},
        {"half pitch", 0.5f, false, 0.5, true, 0.25f},
        {"a one-shot ends and rewinds", 1.0f, false, 1.5, false, 0.0f},
        {"a loop wraps", 1.0f, true, 1.25, true, 0.25f},
        {"a fast loop wraps several times", 3.0f, true, 1.0, true, 0.0f},
    };
    // The head moves by seconds times pitch: 0.25 at pitch 2 reaches 0.5. Past the one second end,
    // a loop keeps the remainder, so 1.25 becomes 0.25 and 3.0 becomes 0, while a one-shot stops
    // and returns to 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioVoice voice;
        voice.SetClip(Constant(0.5f));
        voice.SetPitch(c.pitch);
        voice.SetLoop(c.loop);
        voice.Play();
        voice.Advance(c.advance);
        EXPECT_EQ(voice.isPlaying(), c.playing);
        EXPECT_NEAR(voice.time(), c.time, 1e-4f);
    }
}

TEST(AudioVoiceTest, PauseHoldsTheHeadAndResumeGoesOn)
{
    AudioVoice voice;
    voice.SetClip(Constant(0.5f));
    voice.Pause(); // not playing: nothing to pause
    EXPECT_FALSE(voice.isPaused());
    voice.Play();
    voice.Advance(0.2);
    voice.Pause();
    // Time passing during the pause is discarded, not caught up: after Resume the head goes from
    // 0.2 to 0.3.
    voice.Advance(0.5);
    EXPECT_TRUE(voice.isPaused());
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.2f, 1e-4f);
    voice.Resume();
    voice.Advance(0.1);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.3f, 1e-4f);
}

TEST(AudioVoiceTest, PlayKeepsAPositionSetWhileStoppedButRestartsARunningVoice)
{
    AudioVoice voice;
    voice.SetClip(Constant(0.5f));
    voice.SetTime(0.6f);
    voice.Play();
    EXPECT_NEAR(voice.time(), 0.6f, 1e-4f);
    voice.Advance(0.1);
    // The head is at 0.7 and running, so this Play starts over at 0, unlike the first one, which
    // kept the 0.6 set while stopped.
    voice.Play();
    EXPECT_NEAR(voice.time(), 0.0f, 1e-4f);
    voice.Advance(0.3);
    voice.Stop();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.0f, 1e-4f);
}

TEST(AudioVoiceTest, NewClipStopsAndNoClipNeverPlays)
{
    AudioVoice voice;
    voice.Play();
    EXPECT_FALSE(voice.isPlaying());
    voice.SetClip(Constant(0.5f));
    voice.Play();
    voice.Advance(0.3);
    // Replacing the clip mid-play ends playback and rewinds, so an old position is never applied
    // to a new clip.
    voice.SetClip(Constant(0.1f));
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(voice.time(), 0.0f);
}

TEST(AudioVoiceTest, TimeIsWrappedWhenLoopingAndClampedOtherwise)
{
    AudioVoice voice;
    voice.SetClip(Constant(0.5f));
    voice.SetLoop(true);
    // Looping wraps in both directions: 2.5 becomes 0.5 and -0.25 becomes 0.75.
    voice.SetTime(2.5f);
    EXPECT_NEAR(voice.time(), 0.5f, 1e-4f);
    voice.SetTime(-0.25f);
    EXPECT_NEAR(voice.time(), 0.75f, 1e-4f);
    // Looping must be off first, since SetTime wraps or clamps by the setting in force when it is
    // called.
    voice.SetLoop(false);
    voice.SetTime(7.0f);
    // The upper limit is the start of the last frame, 99 / 100, not the clip's length of 1.0.
    EXPECT_NEAR(voice.time(), 0.99f, 1e-4f);
}

TEST(AudioVoiceTest, GarbageSettingsAreClamped)
{
    AudioVoice voice;
    // NaN fails every ordered comparison, so a plain clamp would let it through. A NaN level
    // becomes silence and a NaN pitch becomes normal speed.
    voice.SetLevel(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(voice.level(), 0.0f);
    voice.SetLevel(3.0f);
    EXPECT_EQ(voice.level(), 1.0f);
    voice.SetPitch(-2.0f);
    EXPECT_GT(voice.pitch(), 0.0f);
    voice.SetPitch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(voice.pitch(), 1.0f);
}

TEST(AudioVoiceTest, MixesMonoIntoBothChannelsAtItsLevel)
{
    AudioVoice voice;
    voice.SetClip(Constant(0.5f));
    voice.SetLevel(0.5f);
    voice.Play();
    // Twenty floats are ten stereo frames. Each ends at 0.125 + 0.5 * 0.5 = 0.375, the first
    // included: a level set before playing applies at once, with no fade.
    std::vector<float> out(20, 0.125f); // mixing adds to what is there
    voice.MixInto(out.data(), 10, 100);
    for (float sample : out)
        EXPECT_FLOAT_EQ(sample, 0.375f);
    // Mixing moves the head too: 10 frames at 100 a second are 0.1 seconds.
    EXPECT_NEAR(voice.time(), 0.1f, 1e-4f);
}

TEST(AudioVoiceTest, MixingResamplesByPitchAndOutputRate)
{
    const struct {
        const char* what;
        float pitch;
        int outputRate;
        std::vector<float> left; // in thousandths: the ramp's frame index
    } cases[] = {
        {"same rate", 1.0f, 100, {0, 1, 2, 3}},
        {"pitch 2 skips every other frame", 2.0f, 100, {0, 2, 4, 6}},
        {"output twice the clip rate interpolates", 1.0f, 200, {0, 0.5f, 1, 1.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioVoice voice;
        voice.SetClip(Ramp(50));
        voice.SetPitch(c.pitch);
        voice.Play();
        std::vector<float> out(8, 0.0f);
        // The read position moves by pitch * clip rate / output rate for each output frame. For
        // the last case that is 100 / 200 = 0.5, so every second output frame falls halfway
        // between two clip frames and takes their average.
        voice.MixInto(out.data(), 4, c.outputRate);
        for (std::size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_NEAR(out[2 * i], c.left[i] / 1000.0f, 1e-6f) << "frame " << i;
            EXPECT_EQ(out[2 * i], out[2 * i + 1]);
        }
    }
}

TEST(AudioVoiceTest, AOneShotEndingMidBlockLeavesTheRestSilent)
{
    AudioVoice voice;
    // Three frames against a block of six. The output is interleaved, so the clip fills indexes 0
    // to 5 and silence starts at 6.
    voice.SetClip(Constant(1.0f, 3));
    voice.Play();
    std::vector<float> out(12, 0.0f);
    voice.MixInto(out.data(), 6, 100);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[4], 1.0f);
    for (std::size_t i = 6; i < out.size(); ++i)
        EXPECT_EQ(out[i], 0.0f) << "sample " << i;
}

TEST(AudioVoiceTest, ALoopWrapsSeamlesslyInsideABlock)
{
    AudioVoice voice;
    voice.SetClip(Ramp(3));
    voice.SetLoop(true);
    voice.Play();
    std::vector<float> out(14, 0.0f);
    voice.MixInto(out.data(), 7, 100);
    // Frame 0 follows frame 2 directly: none is repeated, skipped or left silent at the wrap, and
    // the block ends partway into the third pass.
    const float expected[] = {0, 1, 2, 0, 1, 2, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(out[2 * static_cast<std::size_t>(i)], expected[i] / 1000.0f, 1e-6f) << "frame " << i;
    EXPECT_TRUE(voice.isPlaying());
}

TEST(AudioVoiceTest, LevelChangesRampAcrossABlock)
{
    AudioVoice voice;
    voice.SetClip(Constant(1.0f));
    voice.Play();
    std::vector<float> out(8, 0.0f);
    // This first block settles the voice at level 1, the starting point of the fade tested next.
    voice.MixInto(out.data(), 4, 100);
    voice.SetLevel(0.0f);
    // Mixing adds to the buffer, so the first block has to be cleared away.
    std::fill(out.begin(), out.end(), 0.0f);
    voice.MixInto(out.data(), 4, 100);
    // The change from 1 to 0 is spread over the block's four frames, 0.25 each. The first frame
    // already takes a step and the last one lands on the new level, so the next block can start
    // there without a jump.
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[4], 0.25f);
    EXPECT_FLOAT_EQ(out[6], 0.0f);
}

TEST(AudioVoiceTest, StoppedAndPausedVoicesMixNothing)
{
    AudioVoice voice;
    voice.SetClip(Constant(1.0f));
    std::vector<float> out(8, 0.0f);
    // One block is mixed before any Play and another while paused. Neither may write to the buffer
    // or move the head.
    voice.MixInto(out.data(), 4, 100);
    voice.Play();
    voice.Pause();
    voice.MixInto(out.data(), 4, 100);
    for (float sample : out)
        EXPECT_EQ(sample, 0.0f);
    EXPECT_EQ(voice.time(), 0.0f);
}

} // namespace
} // namespace Engine
