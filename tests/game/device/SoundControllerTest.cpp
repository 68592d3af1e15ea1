/*
 * Plays short generated clips through the shared sound controller and checks which voice each one
 * takes, how loud it is and when it stops. The fixture takes the controller from a live runtime
 * and initializes it before each test, which gives sixteen voices. Time moves when a test advances
 * the simulated clock and ticks the runtime, so fades and clip ends can be timed by counting
 * frames. Voices are named by index, and the tests rely on the order of their plays to know which
 * index holds which sound.
 */
#include "game/device/SoundController.h"

#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A clip of `seconds` at 1000 frames a second.
std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name, float seconds = 1.0f)
{
    // The frame count is the length times 1000, cut to a whole number: 0.5 s gives 500 frames.
    // Each call makes a new clip object, even for a name used before.
    return std::make_shared<const Engine::AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * 1000.0f), 0.1f), 1000, 1);
}

SoundData Sound(const std::string& name, float seconds = 1.0f, float volume = 1.0f, float pitch = 1.0f)
{
    return {Clip(name, seconds), volume, pitch};
}

class SoundControllerTest : public ::testing::Test {
protected:
    void SetUp() override { sounds.Initialize(); }

    void Frames(int count, double seconds)
    {
        for (int i = 0; i < count; ++i) {
            runtime.simulatedClock()->Advance(seconds);
            runtime.Tick();
        }
    }
    Engine::AudioSource& Voice(int index) const
    {
        return *sounds.audioSources()[static_cast<std::size_t>(index)].source;
    }
    std::string ClipOn(int index) const { return Voice(index).clip() ? Voice(index).clip()->name() : ""; }
    int PlayingCount() const
    {
        int playing = 0;
        for (const auto& data : sounds.audioSources())
            playing += data.source->isPlaying() ? 1 : 0;
        return playing;
    }

    // Has to stand before the controller reference: members are initialized in order of
    // declaration, and the instance belongs to this runtime.
    Engine::Runtime runtime;
    // The shared instance, made afresh in this runtime.
    SoundController& sounds = *SoundController::Instance();
};

TEST_F(SoundControllerTest, TheSeventeenthEffectOfAFrameCutsOffTheVoiceAtTheRoundRobinPoint)
{
    ASSERT_EQ(sounds.audioSources().size(), 16u);
    for (int i = 0; i < 16; ++i)
        sounds.PlayAudioClip(Sound("effect " + std::to_string(i)));
    EXPECT_EQ(PlayingCount(), 16);
    EXPECT_EQ(sounds.activeSourceIndex(), 0);

    // Sixteen plays have brought the index round to 0 and no voice is free, so this one takes
    // voice 0.
    sounds.PlayAudioClip(Sound("seventeenth"));
    EXPECT_EQ(PlayingCount(), 16);
    EXPECT_EQ(ClipOn(0), "seventeenth");
    EXPECT_EQ(ClipOn(1), "effect 1");
    EXPECT_EQ(sounds.activeSourceIndex(), 1);

    // A free voice is searched for from the round-robin point on, wrapping.
    Voice(5).Stop();
    Voice(0).Stop();
    // The search starts at 1, finds 1 to 4 busy and takes 5 before it could wrap to 0. The index
    // then goes from 1 to 2, not to 6.
    sounds.PlayAudioClip(Sound("into the gap"));
    EXPECT_EQ(ClipOn(5), "into the gap");
    EXPECT_EQ(sounds.activeSourceIndex(), 2) << "one step per play, whichever voice was taken";
}

TEST_F(SoundControllerTest, OneShotsFadeOutOverTheirLastThreeHundredthsOfASecond)
{
    const struct {
        const char* what;
        float length;
        double at;     // seconds after the start
        float level;   // of the effect's own 0.8
        float timeScale = 1.0f;
    } cases[] = {
        {"before the tail", 0.5f, 0.46, 0.8f},
        {"half way through the tail (out-quad)", 0.5f, 0.485, 0.2f},
        {"a short effect fades over its whole length", 0.02f, 0.01, 0.2f},
        {"audio keeps real time while the game's is stopped", 0.5f, 0.485, 0.2f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Time::SetTimeScale(c.timeScale);
        sounds.StopAllSounds();
        sounds.PlayAudioClip(Sound(c.what, c.length, 0.8f));
        // The play has already moved the index one on, so the voice it took is one behind. Adding
        // 15 instead of subtracting 1 keeps the result from going negative: index 0 gives voice
        // 15. This holds because the stop above left the voice at the index free.
        const int voice = (sounds.activeSourceIndex() + 15) % 16;
        // Adding 0.5 rounds to the nearest step, as the division may land just under a whole
        // number; 0.485 / 0.005 gives 97.
        const int steps = static_cast<int>(c.at / 0.005 + 0.5);
        Frames(steps, 0.005);
        EXPECT_TRUE(Voice(voice).isPlaying());
        EXPECT_NEAR(Voice(voice).volume(), c.level, 0.03f);
    }
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(SoundControllerTest, LoopsHaveNoClosingFadeAndPausingDropsAPendingOne)
{
    sounds.PlayLoopAudioClip(Sound("loop", 0.2f, 0.5f));
    sounds.PlayAudioClip(Sound("effect", 0.5f, 0.5f), SoundTag::Game);
    Frames(20, 0.01);
    sounds.PauseAllSounds(SoundTag::Game);
    Frames(50, 0.01);
    EXPECT_EQ(Voice(0).volume(), 0.5f) << "a loop never fades";
    EXPECT_TRUE(Voice(0).isPlaying());
    EXPECT_EQ(Voice(1).volume(), 0.5f) << "the fade would have run by now";
    sounds.ResumeAllSounds(SoundTag::Game);
    // The effect was paused at 0.2 s of its 0.5 s, so 0.31 s carries it just past its end.
    Frames(31, 0.01);
    EXPECT_FALSE(Voice(1).isPlaying());
    EXPECT_EQ(Voice(1).volume(), 0.5f) << "resumed without its fade";
}

TEST_F(SoundControllerTest, MutingSilencesEveryVoiceAndUnmutingRestoresMasterTimesOwnVolume)
{
    sounds.SetMasterVolume(0.8f);
    sounds.PlayAudioClip(Sound("quiet", 1.0f, 0.5f));
    sounds.PlayLoopAudioClip(Sound("loud", 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(Voice(0).volume(), 0.4f);
    EXPECT_FLOAT_EQ(Voice(1).volume(), 0.8f);

    sounds.SetMuted(true);
    EXPECT_TRUE(sounds.isMuted());
    for (const auto& data : sounds.audioSources())
        EXPECT_EQ(data.source->volume(), 0.0f);
    sounds.PlayAudioClip(Sound("while muted", 1.0f, 1.0f));
    EXPECT_EQ(Voice(2).volume(), 0.0f);

    // Each voice's own volume outlives the mute: afterwards voice 0 has 0.5 * 0.5 = 0.25, and the
    // sound started in silence comes up at 0.5 * 1.0.
    sounds.SetMasterVolume(0.5f);
    EXPECT_EQ(Voice(0).volume(), 0.0f) << "a new master is not heard while muted";
    sounds.SetMuted(false);
    EXPECT_FLOAT_EQ(Voice(0).volume(), 0.25f);
    EXPECT_FLOAT_EQ(Voice(1).volume(), 0.5f);
    EXPECT_FLOAT_EQ(Voice(2).volume(), 0.5f);
}

TEST_F(SoundControllerTest, TagsChooseWhatStopsPausesAndResumes)
{
    sounds.PlayLoopAudioClip(Sound("menu"), SoundTag::Default);
    sounds.PlayLoopAudioClip(Sound("board a"), SoundTag::Game);
    sounds.PlayLoopAudioClip(Sound("board b"), SoundTag::Game);
    Frames(1, 0.1);

    sounds.PauseAllSounds(SoundTag::Game);
    Frames(1, 0.3);
    EXPECT_TRUE(Voice(0).isPlaying());
    EXPECT_TRUE(Voice(1).isPaused());
    EXPECT_TRUE(Voice(2).isPaused());
    EXPECT_NEAR(Voice(1).time(), 0.1f, 1e-3f);

    sounds.PauseAllSounds(SoundTag::Default);
    sounds.ResumeAllSounds(SoundTag::Any);
    EXPECT_EQ(PlayingCount(), 3);
    for (const auto& data : sounds.audioSources())
        EXPECT_FALSE(data.isPaused);

    sounds.StopAllSounds(SoundTag::Game);
    EXPECT_TRUE(Voice(0).isPlaying());
    EXPECT_EQ(PlayingCount(), 1);

    // Stopping leaves the pause mark; a later resume finds nothing to resume.
    sounds.PauseAllSounds(SoundTag::Any);
    sounds.StopAllSounds(SoundTag::Any);
    EXPECT_TRUE(sounds.audioSources()[0].isPaused);
    // Voice 0 was played with the Default tag, so this call reaches it and clears the mark,
    // although nothing starts again.
    sounds.ResumeAllSounds(SoundTag::Default);
    EXPECT_FALSE(sounds.audioSources()[0].isPaused);
    EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(SoundControllerTest, ALoopAlreadyPlayingIsNotStartedTwiceAndClipsStopByName)
{
    const SoundData rain = Sound("rain", 0.5f);
    sounds.PlayLoopAudioClip(rain);
    // A different clip object with the same name: the match is made by name, not by pointer.
    sounds.PlayLoopAudioClip(Sound("rain", 0.5f));
    EXPECT_EQ(PlayingCount(), 1);
    EXPECT_EQ(sounds.activeSourceIndex(), 1) << "the refused play does not move the round-robin point";

    sounds.PlayAudioClip(Sound("rain", 0.5f)); // a one-shot of the same clip is fine
    sounds.PlayAudioClip(Sound("thunder"));
    EXPECT_EQ(PlayingCount(), 3);
    sounds.StopAudioClip(Sound("rain"));
    EXPECT_EQ(PlayingCount(), 1);
    EXPECT_EQ(ClipOn(2), "thunder");
    EXPECT_TRUE(Voice(2).isPlaying());
}

TEST_F(SoundControllerTest, PitchIsTheSoundsTimesTheCallersAndLoopsKeepTheirOwn)
{
    sounds.PlayAudioClip(Sound("high", 1.0f, 1.0f, 1.5f), SoundTag::Default, 2.0f);
    sounds.PlayLoopAudioClip(Sound("low", 1.0f, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(Voice(0).pitch(), 3.0f);
    EXPECT_FALSE(Voice(0).loop());
    EXPECT_FLOAT_EQ(Voice(1).pitch(), 0.5f);
    EXPECT_TRUE(Voice(1).loop());
}

// Uses no fixture, because its SetUp would already have initialized the controller. Before that
// call there are no voices, and a mute request does not stick.
TEST(SoundControllerUninitializedTest, NothingPlaysBeforeInitializeAndMissingClipsAreIgnored)
{
    Engine::Runtime runtime;
    auto& sounds = *SoundController::Instance();
    sounds.SetMuted(true);
    sounds.PlayAudioClip(Sound("early"));
    EXPECT_FALSE(sounds.isMuted());
    EXPECT_TRUE(sounds.audioSources().empty());

    sounds.Initialize();
    // A record without a clip takes no voice and leaves the index where it was.
    sounds.PlayAudioClip(SoundData{});
    EXPECT_EQ(sounds.activeSourceIndex(), 0);
    for (const auto& data : sounds.audioSources())
        EXPECT_FALSE(data.source->isPlaying());
}

} // namespace
