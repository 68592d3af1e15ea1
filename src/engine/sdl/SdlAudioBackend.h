#pragma once

#include "engine/audio/AudioVoice.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/WakeSignal.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// Voices on SDL's own audio device. The device's callback sums every voice
// into one float stereo block at the device's rate, each resampled at its
// pitch from its own play head (AudioVoice::MixInto), so no resampling stage
// sits after the mix and no codec library is loaded. The device is paused
// while no voice sounds (a game at rest, or with its music muted, mixes no
// silence): a voice that starts sounding unpauses it; a block that finds
// nothing sounding wakes the runtime, whose next frame (Update) pauses it.
// Meanwhile the frames move the heads of voices playing at level 0.
class SdlAudioBackend final : public IAudioBackend {
public:
    // The device's backend, or the null backend (with one log line) when no
    // audio device can be opened. `wake` is the runtime's (Runtime::wakeSignal).
    static std::unique_ptr<IAudioBackend> OpenOrNull(std::shared_ptr<WakeSignal> wake);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    AudioVoice& CreateVoice() override;
    void ReleaseVoice(AudioVoice& voice) override;
    void Update(double) override;
    std::string_view name() const override { return "sdl"; }

    // Frames per second the device plays.
    int outputRate() const { return _rate; }
    // Whether the device is mixing (not paused).
    bool mixing() const;

private:
    SdlAudioBackend() = default;
    // On the audio thread, with the device locked.
    static void Fill(void* backend, std::uint8_t* stream, int length);
    bool AnySounding() const; // device locked


    std::shared_ptr<WakeSignal> _wake;
    std::uint32_t _device = 0;
    int _rate = 0;
    std::vector<std::unique_ptr<AudioVoice>> _voices; // changed only with the device locked
    std::atomic<bool> _quiet = false;                  // a block found nothing sounding since the last start
};

} // namespace Engine
