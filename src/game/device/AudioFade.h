#pragma once

#include "engine/tween/Tween.h"

namespace Engine {
class AudioSource;
}

// Fades of a voice's level. They run on real time, like the audio itself, and
// are targeted at the source, so Tweens::Kill/Complete(&source) reach them.
class AudioFade {
public:
    static Engine::Tween Level(Engine::AudioSource& source, float end, float duration);
};
