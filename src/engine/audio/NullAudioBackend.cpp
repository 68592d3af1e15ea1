/*
 * Allocates each voice separately, so references handed out stay valid while the list grows, and
 * advances the voices by elapsed time instead of rendering them.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace Engine {

AudioVoice& NullAudioBackend::CreateVoice()
{
    _voices.push_back(std::make_unique<AudioVoice>());
    return *_voices.back();
}

void NullAudioBackend::ReleaseVoice(AudioVoice& voice)
{
    std::erase_if(_voices, [&](const auto& owned) { return owned.get() == &voice; });
}

void NullAudioBackend::Update(double elapsedSeconds)
{
    for (const auto& voice : _voices)
        voice->Advance(elapsedSeconds);
}

} // namespace Engine
