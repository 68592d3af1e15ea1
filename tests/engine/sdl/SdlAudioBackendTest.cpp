#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/sdl/SdlAudioBackend.h"

#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// Waits, on real time but with a generous deadline, until `done` holds.
template <class Condition> void WaitUntil(Condition done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// What SDL's disk driver wrote: float stereo frames.
std::vector<float> ReadSamples(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        samples.push_back(sample);
    return samples;
}

struct Sound {
    float value;  // every sample of the 0.1 s clip at 22050 Hz
    float level;
    float pitch = 1.0f;
};

// Plays the sounds together through SDL's disk audio driver and returns what reached the "device".
std::vector<float> Record(const std::vector<Sound>& sounds, const std::filesystem::path& file)
{
    ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment output("SDL_DISKAUDIOFILE", file.c_str());
    auto backend = SdlAudioBackend::OpenOrNull(nullptr);
    EXPECT_EQ(backend->name(), "sdl");
    std::vector<AudioVoice*> voices;
    for (const Sound& sound : sounds) {
        AudioVoice& voice = backend->CreateVoice();
        voice.SetClip(std::make_shared<const AudioClip>("tone", std::vector<float>(2205, sound.value), 22050, 1));
        voice.SetLevel(sound.level);
        voice.SetPitch(sound.pitch);
        voices.push_back(&voice);
    }
    for (AudioVoice* voice : voices)
        voice->Play();
    auto playing = [&] { return std::any_of(voices.begin(), voices.end(), [](auto* v) { return v->isPlaying(); }); };
    WaitUntil([&] { return !playing(); });
    EXPECT_FALSE(playing());
    backend.reset();

    return ReadSamples(file);
}

TEST(SdlAudioBackendTest, VoicesReachTheDeviceAtTheirLevelAndPitch)
{
    TempFolder folder;
    const auto file = folder / "device.raw";
    const struct {
        std::vector<Sound> sounds;
        float expected; // every sample while they sound
        int frames;     // the clip lasts 0.1 s, 4410 output frames at pitch 1
    } cases[] = {
        {{{0.5f, 0.5f}}, 0.25f, 4410},
        {{{0.5f, 0.5f, 2.0f}}, 0.25f, 2205},
        {{{0.5f, 0.5f}, {0.5f, 0.25f}}, 0.375f, 4410}, // voices add up
        {{{0.8f, 1.0f}, {0.8f, 1.0f}}, 1.0f, 4410},    // and clip at full scale
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sounds.size() << " voice(s), expecting " << c.expected);
        const auto samples = Record(c.sounds, file);
        int loud = 0, other = 0;
        for (float s : samples) {
            if (std::fabs(s - c.expected) < 1e-3f)
                ++loud;
            else if (s != 0.0f)
                ++other;
        }
        EXPECT_NEAR(loud / 2, c.frames, 2);
        EXPECT_LE(other, 4) << "only the interpolated edge may differ";
    }
}

TEST(SdlAudioBackendTest, AVoiceReleasedWhilePlayingIsNoLongerMixed)
{
    TempFolder folder;
    const auto file = folder / "device.raw";
    ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment output("SDL_DISKAUDIOFILE", file.c_str());
    auto backend = SdlAudioBackend::OpenOrNull(nullptr);
    ASSERT_EQ(backend->name(), "sdl");
    const auto clip = std::make_shared<const AudioClip>("tone", std::vector<float>(2205, 0.5f), 22050, 1);
    auto fileSize = [&] { return std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0u; };
    // Lets the audio thread mix a while (the file grows as it plays).
    auto waitForGrowth = [&](std::uintmax_t bytes) {
        const auto target = fileSize() + bytes;
        WaitUntil([&] { return fileSize() >= target; });
    };
    constexpr std::uintmax_t kBlock = 1024 * 2 * sizeof(float);
    // Voices made and dropped while the audio thread mixes them: a released
    // voice must be out of its reach before it is freed (the sanitizer build
    // sees any late touch), and it must fall silent.
    // Each voice adds 0.01; never more than 0.5 sound at once.
    std::vector<AudioVoice*> voices;
    for (int i = 0; i < 50; ++i) {
        AudioVoice& voice = backend->CreateVoice();
        voice.SetClip(clip);
        voice.SetLoop(true);
        voice.SetLevel(0.02f);
        voice.Play();
        voices.push_back(&voice);
        if (i % 10 == 0)
            waitForGrowth(kBlock);
        if (i % 2 == 0) {
            backend->ReleaseVoice(*voices.front());
            voices.erase(voices.begin());
        }
    }
    for (AudioVoice* voice : voices)
        backend->ReleaseVoice(*voice);
    // A voice made after the releases marks where only it may sound.
    AudioVoice& marker = backend->CreateVoice();
    marker.SetClip(std::make_shared<const AudioClip>("marker", std::vector<float>(2205, 0.7f), 22050, 1));
    marker.Play();
    WaitUntil([&] { return !marker.isPlaying(); });
    ASSERT_FALSE(marker.isPlaying());
    backend.reset();

    const std::vector<float> samples = ReadSamples(file);
    const auto markerStart =
        std::find_if(samples.begin(), samples.end(), [](float s) { return std::fabs(s - 0.7f) < 1e-6f; });
    ASSERT_NE(markerStart, samples.end());
    EXPECT_TRUE(std::any_of(samples.begin(), markerStart, [](float s) { return s != 0.0f; }))
        << "the voices sounded while they lived";
    const auto mixedIn = std::count_if(markerStart, samples.end(),
                                       [](float s) { return s != 0.0f && std::fabs(s - 0.7f) > 1e-6f; });
    EXPECT_LE(mixedIn, 4) << "only the marker's interpolated edge may differ; released voices must be silent";
}

// The device mixes only while a voice sounds (at rest, SDL no longer calls
// the mix); a voice that starts sounding sets it going at once, and the first
// frame after the device found nothing sounding rests it.
TEST(SdlAudioBackendTest, TheDeviceRestsWhileNoVoiceSounds)
{
    TempFolder folder;
    ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment output("SDL_DISKAUDIOFILE", (folder / "device.raw").c_str());
    Runtime runtime;
    ASSERT_TRUE(AudioSystem::Install(runtime, SdlAudioBackend::OpenOrNull(runtime.wakeSignal())));
    auto* backend = dynamic_cast<SdlAudioBackend*>(&AudioSystem::Of(runtime).backend());
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->mixing()) << "nothing has played yet";

    AudioVoice& voice = backend->CreateVoice();
    voice.SetClip(std::make_shared<const AudioClip>("tone", std::vector<float>(1100, 0.5f), 22050, 1));
    // The device tells the runtime (a wake-up, so a resting window gets a frame) once nothing plays.
    const auto restsAfterItsFrame = [&] {
        WaitUntil([&] { return runtime.wakeSignal()->pending(); });
        runtime.Tick();
        return !backend->mixing();
    };
    voice.Play();
    EXPECT_TRUE(backend->mixing()) << "a voice that starts";
    EXPECT_TRUE(restsAfterItsFrame()) << "a clip that ended";

    voice.SetLoop(true);
    voice.Play();
    voice.Pause();
    EXPECT_TRUE(restsAfterItsFrame()) << "a paused voice";
    voice.Resume();
    EXPECT_TRUE(backend->mixing()) << "a voice resumed";
    voice.Stop();
    WaitUntil([&] { return runtime.wakeSignal()->pending(); });
    voice.Play();
    runtime.Tick();
    EXPECT_TRUE(backend->mixing()) << "a voice that started again before the frame";
    backend->ReleaseVoice(voice);
    EXPECT_TRUE(restsAfterItsFrame()) << "a voice released while playing";

    // Muted music plays on at level 0: the device rests, and the frames move its head.
    AudioVoice& muted = backend->CreateVoice();
    muted.SetClip(std::make_shared<const AudioClip>("music", std::vector<float>(22050, 0.5f), 22050, 1));
    muted.SetLoop(true);
    muted.SetLevel(0.0f);
    muted.Play();
    runtime.simulatedClock()->Advance(0.25);
    runtime.Tick();
    EXPECT_FALSE(backend->mixing()) << "a muted voice";
    EXPECT_NEAR(muted.time(), 0.25f, 1e-3f);
    muted.SetLevel(0.5f);
    EXPECT_TRUE(backend->mixing()) << "a voice unmuted";
    muted.SetLevel(0.0f);
    EXPECT_TRUE(restsAfterItsFrame()) << "a voice muted while it plays";
}

TEST(SdlAudioBackendTest, NoDeviceMeansTheNullBackendAndOneLine)
{
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    auto backend = SdlAudioBackend::OpenOrNull(nullptr);
    EXPECT_EQ(backend->name(), "null");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("No audio device"), std::string::npos);
    AudioVoice& voice = backend->CreateVoice();
    voice.SetClip(std::make_shared<const AudioClip>("tone", std::vector<float>(100, 0.5f), 100, 1));
    voice.Play();
    backend->Update(0.5);
    EXPECT_NEAR(voice.time(), 0.5f, 1e-4f);
}

} // namespace
} // namespace Engine
