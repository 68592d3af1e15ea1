/*
 * Keeps the backend that voices come from and moves it by unscaled time, per frame or over a
 * skipped stretch. The first call of Of or Install settles the backend for the runtime, so Install
 * must run before any code reaches Of. A later Install returns false and drops the backend it was
 * given.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "engine/audio/NullAudioBackend.h"

namespace Engine {

// A null argument becomes a NullAudioBackend, so backend() has an object to return.
AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<IAudioBackend> backend)
    : _runtime(runtime), _backend(backend ? std::move(backend) : std::make_unique<NullAudioBackend>())
{
}

AudioSystem& AudioSystem::Of(Runtime& runtime)
{
    if (auto* existing = runtime.GetSystem<AudioSystem>())
        return *existing;
    return runtime.AddSystem(std::make_unique<AudioSystem>(runtime, nullptr));
}

bool AudioSystem::Install(Runtime& runtime, std::unique_ptr<IAudioBackend> backend)
{
    if (auto* existing = runtime.GetSystem<AudioSystem>()) {
        Logger::Warning("Audio backend already chosen (" + std::string(existing->backend().name()) +
                        "); keeping it");
        return false;
    }
    runtime.AddSystem(std::make_unique<AudioSystem>(runtime, std::move(backend)));
    return true;
}

// Audio runs on real time: slowing the game's clock does not slow the music.
void AudioSystem::Update() { _backend->Update(_runtime.time().unscaledDeltaTime); }

void AudioSystem::SkipTime(double, double unscaled) { _backend->Update(unscaled); }

} // namespace Engine
