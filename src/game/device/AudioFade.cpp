/*
 * Builds a tween that reads and writes a source's volume through a captured reference, so the
 * source must outlive the fade.
 */
#include "game/device/AudioFade.h"

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"

Engine::Tween AudioFade::Level(Engine::AudioSource& source, float end, float duration)
{
    return Engine::Tweens::To([&source] { return source.volume(); }, [&source](float level) { source.SetVolume(level); },
                              end, duration)
        .SetTarget(&source)
        .SetIgnoreTimeScale();
}
