#pragma once

#include "engine/audio/AudioVoice.h"
#include "engine/audio/IAudioBackend.h"

#include <memory>
#include <vector>

namespace Engine {

// Voices that make no sound but keep their state and move their play heads
// with the frame time, so headless runs and tests see clips play and end.
class NullAudioBackend final : public IAudioBackend {
public:
    AudioVoice& CreateVoice() override;
    void ReleaseVoice(AudioVoice& voice) override;
    void Update(double elapsedSeconds) override;
    std::string_view name() const override { return "null"; }
    bool playsSamples() const override { return false; }

    std::size_t voiceCount() const { return _voices.size(); }

private:
    std::vector<std::unique_ptr<AudioVoice>> _voices;
};

} // namespace Engine
