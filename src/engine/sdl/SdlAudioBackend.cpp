#include "engine/sdl/SdlAudioBackend.h"

#include "engine/Logger.h"
#include "engine/audio/NullAudioBackend.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

namespace {

constexpr int kRate = 44100;
constexpr Uint16 kBlockFrames = 1024;

// Holds the device lock, so the audio thread is not inside Fill meanwhile.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : _device(device) { SDL_LockAudioDevice(_device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(_device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID _device;
};

} // namespace

std::unique_ptr<IAudioBackend> SdlAudioBackend::OpenOrNull(std::shared_ptr<WakeSignal> wake)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Logger::Info(std::string("No audio device (") + SDL_GetError() + "); playing silently");
        return std::make_unique<NullAudioBackend>();
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend);
    backend->_wake = std::move(wake);
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBlockFrames;
    wanted.callback = &SdlAudioBackend::Fill;
    wanted.userdata = backend.get();
    // The device may keep its own rate: the voices resample straight to it,
    // which spares SDL a second resampling of the whole mix. Format and
    // channels stay ours; converting those resamples nothing.
    SDL_AudioSpec obtained{};
    backend->_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (backend->_device == 0) {
        Logger::Info(std::string("No audio device (") + SDL_GetError() + "); playing silently");
        return std::make_unique<NullAudioBackend>(); // the unopened backend quits the subsystem
    }
    // A device opens paused, until the first voice plays.
    backend->_rate = obtained.freq;
    return backend;
}

SdlAudioBackend::~SdlAudioBackend()
{
    if (_device != 0)
        SDL_CloseAudioDevice(_device); // stops the audio thread before the voices go
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::mixing() const { return SDL_GetAudioDeviceStatus(_device) == SDL_AUDIO_PLAYING; }

void SdlAudioBackend::Fill(void* backend, std::uint8_t* stream, int length)
{
    auto& self = *static_cast<SdlAudioBackend*>(backend);
    const int frames = length / static_cast<int>(2 * sizeof(float));
    float* out = reinterpret_cast<float*>(stream);
    std::fill(out, out + 2 * frames, 0.0f);
    for (const auto& voice : self._voices)
        voice->MixInto(out, frames, self._rate);
    if (!self.AnySounding() && !self._quiet.exchange(true) && self._wake)
        self._wake->Wake();
    // Voices that sum past full scale clip here rather than wrap in a later conversion.
    std::for_each(out, out + 2 * frames, [](float& sample) { sample = std::clamp(sample, -1.0f, 1.0f); });
}

bool SdlAudioBackend::AnySounding() const
{
    return std::any_of(_voices.begin(), _voices.end(), [](const auto& voice) { return voice->isSounding(); });
}

void SdlAudioBackend::Update(double elapsedSeconds)
{
    if (_quiet.exchange(false)) {
        DeviceLock lock(_device);
        // Checked with the device locked: a voice started meanwhile keeps it
        // going. (SDL's device lock may be taken again on the same thread.)
        if (!AnySounding())
            SDL_PauseAudioDevice(_device, 1);
    }
    if (!mixing()) {
        DeviceLock lock(_device);
        for (const auto& voice : _voices)
            voice->Advance(elapsedSeconds);
    }
}

AudioVoice& SdlAudioBackend::CreateVoice()
{
    auto voice = std::make_unique<AudioVoice>();
    voice->SetStartListener([this] {
        _quiet = false;
        SDL_PauseAudioDevice(_device, 0);
    });
    AudioVoice& made = *voice;
    DeviceLock lock(_device);
    _voices.push_back(std::move(voice));
    return made;
}

void SdlAudioBackend::ReleaseVoice(AudioVoice& voice)
{
    std::unique_ptr<AudioVoice> released;
    {
        DeviceLock lock(_device);
        const auto found =
            std::find_if(_voices.begin(), _voices.end(), [&](const auto& owned) { return owned.get() == &voice; });
        if (found == _voices.end())
            return;
        released = std::move(*found);
        _voices.erase(found);
    }
}

} // namespace Engine
