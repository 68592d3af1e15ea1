#pragma once

#include "engine/audio/AudioVoice.h"
#include "engine/audio/IAudioBackend.h"

#include <memory>
#include <vector>

struct Mix_Chunk;

namespace Engine {

// Voices on an SDL_mixer device. Mixer chunks cannot change speed or seek,
// so each voice is a mixer channel that loops a silent chunk, and the
// channel's effect callback overwrites that silence with the voice's clip,
// resampled at its pitch from its own play head (AudioVoice::MixInto). The
// mixer still sums the channels and feeds the device.
class SdlAudioBackend final : public IAudioBackend {
public:
    // The device's backend, or the null backend (with one log line) when no
    // audio device can be opened.
    static std::unique_ptr<IAudioBackend> OpenOrNull();
    ~SdlAudioBackend() override;

    AudioVoice& CreateVoice() override;
    void ReleaseVoice(AudioVoice& voice) override;
    void Update(double) override {}
    std::string_view name() const override { return "sdl_mixer"; }

    int outputRate() const { return _rate; }

private:
    struct Slot {
        std::unique_ptr<AudioVoice> voice;
        bool used = false;
    };

    SdlAudioBackend(int rate, std::vector<float> silence, Mix_Chunk* chunk);
    static void Effect(int channel, void* stream, int length, void* voice);

    int _rate;
    std::vector<float> _silence;
    Mix_Chunk* _silentChunk;
    std::vector<Slot> _slots; // index = mixer channel
};

} // namespace Engine
