#include "engine/sdl/SdlAudioBackend.h"

#include "engine/Logger.h"
#include "engine/audio/NullAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace Engine {

namespace {
constexpr int kRate = 44100;
constexpr int kBlockFrames = 1024;
} // namespace

std::unique_ptr<IAudioBackend> SdlAudioBackend::OpenOrNull()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Logger::Warning(std::string("No audio device (") + SDL_GetError() + "); playing silently");
        return std::make_unique<NullAudioBackend>();
    }
    // No allowed changes: SDL converts, so the effects always see float stereo at kRate.
    if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, kBlockFrames, nullptr, 0) != 0) {
        Logger::Warning(std::string("No audio device (") + Mix_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioBackend>();
    }
    Mix_AllocateChannels(0);
    std::vector<float> silence(static_cast<std::size_t>(kBlockFrames) * 2, 0.0f);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence.data()),
                                         static_cast<Uint32>(silence.size() * sizeof(float)));
    return std::unique_ptr<IAudioBackend>(new SdlAudioBackend(kRate, std::move(silence), chunk));
}

SdlAudioBackend::SdlAudioBackend(int rate, std::vector<float> silence, Mix_Chunk* chunk)
    : _rate(rate), _silence(std::move(silence)), _silentChunk(chunk)
{
}

SdlAudioBackend::~SdlAudioBackend()
{
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_FreeChunk(_silentChunk);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Effect(int, void* stream, int length, void* voice)
{
    const int frames = length / static_cast<int>(2 * sizeof(float));
    auto* out = static_cast<float*>(stream);
    std::fill(out, out + 2 * frames, 0.0f);
    static_cast<AudioVoice*>(voice)->MixInto(out, frames, kRate);
}

AudioVoice& SdlAudioBackend::CreateVoice()
{
    auto free = std::find_if(_slots.begin(), _slots.end(), [](const Slot& slot) { return !slot.used; });
    if (free == _slots.end()) {
        _slots.emplace_back();
        Mix_AllocateChannels(static_cast<int>(_slots.size()));
        free = _slots.end() - 1;
    }
    const int channel = static_cast<int>(free - _slots.begin());
    free->voice = std::make_unique<AudioVoice>();
    free->used = true;
    if (Mix_RegisterEffect(channel, &SdlAudioBackend::Effect, nullptr, free->voice.get()) == 0 ||
        Mix_PlayChannel(channel, _silentChunk, -1) < 0)
        Logger::Warning(std::string("Audio channel could not start: ") + Mix_GetError());
    return *free->voice;
}

void SdlAudioBackend::ReleaseVoice(AudioVoice& voice)
{
    for (std::size_t channel = 0; channel < _slots.size(); ++channel) {
        Slot& slot = _slots[channel];
        if (slot.voice.get() != &voice)
            continue;
        // Halting takes the audio lock and drops the channel's effects, so the
        // callback cannot touch the voice once this returns.
        Mix_HaltChannel(static_cast<int>(channel));
        Mix_UnregisterAllEffects(static_cast<int>(channel));
        slot.voice.reset();
        slot.used = false;
        return;
    }
}

} // namespace Engine
