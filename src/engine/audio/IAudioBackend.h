#pragma once

#include <string_view>

namespace Engine {

class AudioVoice;

// Where voices sound: a device, or nowhere (headless). The backend owns its
// voices; a voice stays valid until it is released or the backend goes away.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // A new voice: stopped, no clip, level 1, pitch 1, not looping.
    virtual AudioVoice& CreateVoice() = 0;
    virtual void ReleaseVoice(AudioVoice& voice) = 0;
    // Once a frame with the real seconds since the last call, for a backend
    // that has no audio thread to move its voices.
    virtual void Update(double elapsedSeconds) = 0;
    virtual std::string_view name() const = 0;
    // Whether it renders the clips' samples; one that does not needs only their lengths.
    virtual bool playsSamples() const = 0;
};

} // namespace Engine
