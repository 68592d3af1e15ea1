#pragma once

#include "game/core/Singleton.h"
#include "game/device/MusicData.h"

namespace Engine {
class AudioSource;
}

// One looping music track on its own voice, faded in and out.
class MusicController : public Singleton<MusicController> {
public:
    MusicController() = default;
    // A copy starts uninitialised: the voice belongs to the original.
    MusicController(const MusicController& other) : Singleton<MusicController>(other) {}

    void Initialize();

    bool isMuted() const { return _isMuted; }
    void SetMuted(bool value);
    float masterVolume() const { return _masterVolume; }
    void SetMasterVolume(float value);

    // Starts `mData` from `playbackShift` seconds in (wrapped into the track)
    // and fades it up over `time`; the track already playing only takes the
    // new volume.
    void FadeAudioClipIn(const MusicData& mData, float time, float playbackShift = 0.0f);
    // Fades the track down over `time`, then stops it.
    void FadeMusicOut(float time);
    void StopMusic();

    // Where the track is now, in seconds: hand it back to FadeAudioClipIn to go on from there.
    float musicPlaybackShift() const;
    // The fixed-step time at which the track would have been at position 0.
    float musicStartTime() const { return _musicStartTime; }
    Engine::AudioSource* source() const { return _aSource; }

private:
    float TargetLevel() const { return _isMuted ? 0.0f : _masterVolume * _musicVolume; }

    Engine::AudioSource* _aSource = nullptr;
    bool _initialized = false;
    float _musicVolume = 0.0f;
    float _musicStartTime = 0.0f;
    bool _isMuted = false;
    float _masterVolume = 1.0f;
};
