/*
 * Forwards playback calls to one AudioVoice and keeps its own copy of the settings. Before Awake
 * there is no voice: setters only store their value, and Play, Stop, Pause and UnPause do nothing.
 * Awake takes a voice from the runtime's backend and hands it the stored settings; ReleaseVoice
 * gives it back on destruction.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Copies settings only. The copy gets its own voice in its own Awake; sharing the pointer would
// release one voice twice.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), _clip(other._clip), _volume(other._volume), _pitch(other._pitch),
      _loop(other._loop), _playOnAwake(other._playOnAwake)
{
}

AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    _clip = std::move(clip);
    _pendingTime = 0.0f;
    if (_voice)
        _voice->SetClip(_clip);
}

void AudioSource::SetVolume(float volume)
{
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (_voice)
        _voice->SetLevel(_volume);
}

void AudioSource::SetPitch(float pitch)
{
    _pitch = pitch;
    if (_voice)
        _voice->SetPitch(pitch);
}

void AudioSource::SetLoop(bool loop)
{
    _loop = loop;
    if (_voice)
        _voice->SetLoop(loop);
}

float AudioSource::time() const { return _voice ? _voice->time() : _pendingTime; }

void AudioSource::SetTime(float seconds)
{
    if (_voice)
        _voice->SetTime(seconds);
    else
        _pendingTime = seconds;
}

bool AudioSource::isPlaying() const { return _voice && _voice->isPlaying(); }
bool AudioSource::isPaused() const { return _voice && _voice->isPaused(); }

void AudioSource::Play()
{
    if (_voice && isActiveAndEnabled())
        _voice->Play();
}

void AudioSource::Stop()
{
    if (_voice)
        _voice->Stop();
}

void AudioSource::Pause()
{
    if (_voice)
        _voice->Pause();
}

void AudioSource::UnPause()
{
    if (_voice && isActiveAndEnabled())
        _voice->Resume();
}

void AudioSource::Awake()
{
    _backend = &AudioSystem::Of(Runtime::Current()).backend();
    _voice = &_backend->CreateVoice();
    _voice->SetClip(_clip);
    _voice->SetLevel(_volume);
    _voice->SetPitch(_pitch);
    _voice->SetLoop(_loop);
    // Has to follow SetClip and SetLoop: a voice without a clip ignores the time, and the loop
    // flag decides between wrapping and clamping.
    _voice->SetTime(_pendingTime);
}

void AudioSource::OnEnable()
{
    if (_playOnAwake)
        Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

void AudioSource::ReleaseVoice()
{
    if (_voice && _backend)
        _backend->ReleaseVoice(*_voice);
    // Cleared so that the destructor's call after OnDestroy releases nothing.
    _voice = nullptr;
    _backend = nullptr;
}

} // namespace Engine
