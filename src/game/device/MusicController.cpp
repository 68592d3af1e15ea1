/*
 * Drives one looping audio source whose level comes from TargetLevel(): master volume times track
 * volume, or zero when muted. Initialize() has to come first, as it creates the source.
 * FadeMusicOut() reaches StopMusic() through its tween's completion handler.
 */
#include "game/device/MusicController.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"

#include <cmath>

void MusicController::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    _aSource = &gameObject().AddComponent<Engine::AudioSource>();
    _aSource->SetPlayOnAwake(false);
    _aSource->SetLoop(true);
}

void MusicController::SetMuted(bool value)
{
    if (!_initialized)
        return;
    _isMuted = value;
    _aSource->SetVolume(TargetLevel());
}

void MusicController::SetMasterVolume(float value)
{
    if (!_initialized)
        return;
    _masterVolume = value;
    if (!_isMuted)
        _aSource->SetVolume(TargetLevel());
}

void MusicController::FadeAudioClipIn(const MusicData& mData, float time, float playbackShift)
{
    if (!_aSource)
        return;
    // Ends a fade still under way, which would otherwise fight the new one over the volume.
    Engine::Tweens::Complete(_aSource);
    _musicVolume = mData.volume;
    if (_aSource->clip() == mData.clip)
        return;

    _aSource->Stop();
    _musicStartTime = Engine::Time::fixedTime();
    _aSource->SetClip(mData.clip);
    _aSource->SetPitch(mData.pitch);
    if (!_aSource->isActiveAndEnabled())
        return;

    _aSource->SetVolume(0.0f);
    if (playbackShift > 0.0f && mData.clip && mData.clip->length() > 0.0f) {
        // At fixed time 100, a shift of 130 into a 60-second track wraps to 10 and gives a start
        // time of 90.
        const float position = std::fmod(playbackShift, mData.clip->length());
        _aSource->SetTime(position);
        _musicStartTime = Engine::Time::fixedTime() - position;
    }
    _aSource->Play();
    // Fades run on real time, like the voice itself.
    Engine::Tweens::Volume(*_aSource, TargetLevel(), time).SetIgnoreTimeScale();
}

void MusicController::FadeMusicOut(float time)
{
    // With the track volume at zero TargetLevel() is zero too, so unmuting cannot bring the fading
    // track back.
    _musicVolume = 0.0f;
    if (!_aSource || !_aSource->isActiveAndEnabled() || !_aSource->isPlaying())
        return;
    Engine::Tweens::Volume(*_aSource, 0.0f, time).SetIgnoreTimeScale().OnComplete([this] { StopMusic(); });
}

void MusicController::StopMusic()
{
    if (!_initialized)
        return;
    _aSource->Stop();
    // If the clip stayed set, starting the same track again would count as already playing and
    // return early.
    _aSource->SetClip(nullptr);
}

float MusicController::musicPlaybackShift() const { return _aSource ? _aSource->time() : 0.0f; }
