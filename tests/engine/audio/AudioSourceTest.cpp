/*
 * Plays clips through AudioSource components on a runtime without sound hardware and checks the
 * play head as simulated time moves. Sources are added to scene objects or instantiated from
 * templates, each gets a voice from the runtime's audio backend, and Frames advances the clock
 * before every tick so that the voices move on. Clips are built in code with known lengths, which
 * makes the expected positions simple sums of frame times. The last test covers the rule that a
 * backend, once installed, is not replaced.
 */
#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/templates/TemplateLibrary.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Engine {
namespace {

// One channel at 1000 samples a second, so the sample count sets the length directly: 0.5 s is 500
// samples.
std::shared_ptr<const AudioClip> Clip(float seconds, const char* name = "clip")
{
    return std::make_shared<const AudioClip>(name, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f),
                                             1000, 1);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Moves time on by count * seconds, so three default frames are 0.3 s. The clock advances
    // before the tick, which then sees the new time.
    void Frames(int count, double seconds = 0.1)
    {
        for (int i = 0; i < count; ++i) {
            runtime.simulatedClock()->Advance(seconds);
            runtime.Tick();
        }
    }
    // The cast is unchecked and relies on these runtimes having the null backend, which the first
    // test confirms by name.
    NullAudioBackend& Backend() { return static_cast<NullAudioBackend&>(AudioSystem::Of(runtime).backend()); }

    Runtime runtime;
};

TEST_F(AudioSourceTest, HeadlessRuntimesGetTheNullBackendAndClipsPlayOutInSimulatedTime)
{
    auto& source = runtime.CreateObject("Music").AddComponent<AudioSource>();
    EXPECT_EQ(AudioSystem::Of(runtime).backend().name(), "null");
    source.SetClip(Clip(0.5f));
    source.Play();
    Frames(3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3f, 1e-3f);
    // 0.6 s in all, past the end of the 0.5 s clip: the source stops and its play head goes back
    // to exactly zero.
    Frames(3);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, AuthoredSettingsReachTheVoiceWhenItWakes)
{
    // Constructed directly, not through the runtime, so it serves as a template whose settings are
    // copied.
    SceneObject templateObject("Effect");
    auto& authored = templateObject.AddComponent<AudioSource>();
    authored.SetClip(Clip(1.0f));
    authored.SetLoop(true);
    authored.SetPitch(2.0f);
    authored.SetTime(0.9f);
    EXPECT_FALSE(authored.isPlaying());

    auto& source = Engine::TemplateLibrary::Of(runtime).Instantiate(authored);
    EXPECT_TRUE(source.loop());
    source.Play();
    // One frame of 0.1 s at pitch 2 moves the play head 0.2 s. Had the 0.9 been copied, the
    // looping 1 s clip would have wrapped to about 0.1.
    Frames(1);
    EXPECT_NEAR(source.time(), 0.2f, 1e-3f) << "a copy starts at the start: the play head is not authored";

    // A position set before the voice exists is kept for it.
    auto& sleeping = runtime.CreateObject("Sleeping");
    // Deactivated before the component is added, so the source is still asleep when its position
    // is set. After waking, one frame takes it from 0.4 to 0.5.
    sleeping.SetActive(false);
    auto& positioned = sleeping.AddComponent<AudioSource>();
    positioned.SetClip(Clip(1.0f));
    positioned.SetTime(0.4f);
    sleeping.SetActive(true);
    positioned.Play();
    Frames(1);
    EXPECT_NEAR(positioned.time(), 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, PauseAndUnPause)
{
    auto& source = runtime.CreateObject("Music").AddComponent<AudioSource>();
    source.SetClip(Clip(2.0f));
    source.Play();
    Frames(2);
    source.Pause();
    // Half a second passes while paused and the play head stays at 0.2. UnPause continues from
    // there, so the next frame gives 0.3.
    Frames(5);
    EXPECT_TRUE(source.isPaused());
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-3f);
    source.UnPause();
    Frames(1);
    EXPECT_NEAR(source.time(), 0.3f, 1e-3f);
}

TEST_F(AudioSourceTest, ADisabledSourceStopsAndRefusesToPlay)
{
    auto& source = runtime.CreateObject("Music").AddComponent<AudioSource>();
    source.SetClip(Clip(2.0f));
    source.Play();
    Frames(1);
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // Play on a disabled source does nothing. After enabling it the test calls Play again, which
    // now takes effect.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    source.SetEnabled(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled)
{
    SceneObject templateObject("Ambience");
    auto& authored = templateObject.AddComponent<AudioSource>();
    authored.SetClip(Clip(1.0f));
    authored.SetPlayOnAwake(true);
    // No frame runs in between, so playing has already begun when Instantiate returns.
    EXPECT_TRUE(Engine::TemplateLibrary::Of(runtime).Instantiate(authored).isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourcesGiveTheirVoicesBack)
{
    auto& object = runtime.CreateObject("Effects");
    for (int i = 0; i < 3; ++i)
        object.AddComponent<AudioSource>();
    // The sources have neither a clip nor a Play call, so a voice is taken when the component is
    // added.
    EXPECT_EQ(Backend().voiceCount(), 3u);
    // Destroys a single component and then the whole object; the voice counts drop at once,
    // without a tick.
    runtime.Destroy(*object.components()[1]);
    EXPECT_EQ(Backend().voiceCount(), 2u);
    runtime.Destroy(object);
    EXPECT_EQ(Backend().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndHeld)
{
    auto& source = runtime.CreateObject("Music").AddComponent<AudioSource>();
    source.SetVolume(1.7f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
}

TEST(AudioSystemTest, ASecondBackendIsRefusedSoHandedOutVoicesStayValid)
{
    Runtime runtime;
    LogCapture log;
    EXPECT_TRUE(AudioSystem::Install(runtime, std::make_unique<NullAudioBackend>()));
    // Keeps the address, since voices come from this very object. The second Install must return
    // false, log one warning and leave the same backend in place.
    IAudioBackend* first = &AudioSystem::Of(runtime).backend();
    EXPECT_FALSE(AudioSystem::Install(runtime, std::make_unique<NullAudioBackend>()));
    EXPECT_EQ(&AudioSystem::Of(runtime).backend(), first);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

} // namespace
} // namespace Engine
