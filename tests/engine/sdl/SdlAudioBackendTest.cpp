#include "engine/audio/AudioVoice.h"
#include "engine/sdl/SdlAudioBackend.h"

#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// Plays a 0.1 s clip through SDL's disk audio driver and returns what reached the "device".
std::vector<float> RecordOneShot(float pitch, const std::filesystem::path& file)
{
    ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment output("SDL_DISKAUDIOFILE", file.c_str());
    auto backend = SdlAudioBackend::OpenOrNull();
    EXPECT_EQ(backend->name(), "sdl_mixer");
    AudioVoice& voice = backend->CreateVoice();
    voice.SetClip(std::make_shared<const AudioClip>("tone", std::vector<float>(2205, 0.5f), 22050, 1));
    voice.SetLevel(0.5f);
    voice.SetPitch(pitch);
    voice.Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (voice.isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(voice.isPlaying());
    backend.reset();

    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        samples.push_back(sample);
    return samples;
}

TEST(SdlAudioBackendTest, VoicesReachTheDeviceAtTheirLevelAndPitch)
{
    TempFolder folder;
    const auto file = folder / "device.raw";
    const struct {
        float pitch;
        int frames; // the clip lasts 0.1 s, 4410 output frames at pitch 1
    } cases[] = {{1.0f, 4410}, {2.0f, 2205}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        const auto samples = RecordOneShot(c.pitch, file);
        int loud = 0, other = 0;
        for (float s : samples) {
            if (std::fabs(s - 0.25f) < 1e-3f)
                ++loud;
            else if (s != 0.0f)
                ++other;
        }
        EXPECT_NEAR(loud / 2, c.frames, 2);
        EXPECT_LE(other, 4) << "only the interpolated edge may differ";
    }
}

TEST(SdlAudioBackendTest, NoDeviceMeansTheNullBackendAndOneLine)
{
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    auto backend = SdlAudioBackend::OpenOrNull();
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
