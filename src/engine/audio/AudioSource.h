#pragma once

#include "engine/ComponentOf.h"
#include "engine/audio/AudioClip.h"

#include <memory>

namespace Engine {

class AudioVoice;
class IAudioBackend;

// A component that plays clips on one voice of the runtime's backend. The
// authored settings (clip, volume, pitch, loop) are kept here and handed to
// the voice, which it takes on waking; a disabled source stops and refuses
// to play.
class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip() const { return _clip; }
    // A new clip stops what was playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return _volume; }
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);
    bool isPlaying() const;
    bool isPaused() const;

    void Play();
    void Stop();
    void Pause();
    void UnPause();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReleaseVoice();

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _playOnAwake = false;
    float _pendingTime = 0.0f; // a position set before the voice exists

    IAudioBackend* _backend = nullptr;
    AudioVoice* _voice = nullptr;
};

} // namespace Engine
