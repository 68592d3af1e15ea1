#pragma once

#include "engine/audio/AudioVoice.h"
#include "engine/audio/IAudioBackend.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// Voices on SDL's own audio device. The device's callback sums every voice
// into one float stereo block at the device's rate, each resampled at its
// pitch from its own play head (AudioVoice::MixInto), so no resampling stage
// sits after the mix and no codec library is loaded.
class SdlAudioBackend final : public IAudioBackend {
public:
    // The device's backend, or the null backend (with one log line) when no
    // audio device can be opened.
    static std::unique_ptr<IAudioBackend> OpenOrNull();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    AudioVoice& CreateVoice() override;
    void ReleaseVoice(AudioVoice& voice) override;
    void Update(double) override {}
    std::string_view name() const override { return "sdl"; }
    bool playsSamples() const override { return true; }

    // Frames per second the device plays.
    int outputRate() const { return _rate; }

private:
    SdlAudioBackend() = default;
    // On the audio thread, with the device locked.
    static void Fill(void* backend, std::uint8_t* stream, int length);

    std::uint32_t _device = 0;
    int _rate = 0;
    std::vector<std::unique_ptr<AudioVoice>> _voices; // changed only with the device locked
};

} // namespace Engine
