#pragma once

#include "engine/RuntimeSystem.h"
#include "engine/audio/IAudioBackend.h"

#include <memory>

namespace Engine {

class Runtime;

// The runtime's audio backend. A front end installs its backend before the
// scene is built; a runtime nobody installed one on gets the null backend on
// first use, so headless runs need no set-up.
class AudioSystem final : public RuntimeSystem {
public:
    AudioSystem(Runtime& runtime, std::unique_ptr<IAudioBackend> backend);

    // The runtime's audio system, made with the null backend when missing.
    static AudioSystem& Of(Runtime& runtime);
    // Installs `backend`; refused (logged) when the runtime already has one,
    // since voices handed out by the old backend would dangle.
    static bool Install(Runtime& runtime, std::unique_ptr<IAudioBackend> backend);

    IAudioBackend& backend() { return *_backend; }
    const IAudioBackend& backend() const { return *_backend; }

    void Update() override;
    // A backend with its own thread needs no frames; one without is moved over the time slept.
    double NextFrameDue(double) const override { return kNeverDue; }
    void SkipTime(double scaled, double unscaled) override;

private:
    Runtime& _runtime;
    std::unique_ptr<IAudioBackend> _backend;
};

} // namespace Engine
