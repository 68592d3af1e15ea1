#pragma once

#include "engine/audio/AudioClip.h"

#include <functional>
#include <memory>
#include <mutex>

namespace Engine {

// One playing slot: a clip with a level (volume), a pitch, a loop flag and a
// play head. The game thread sets it; a backend moves the play head, either
// by rendering samples on the audio thread (MixInto) or, with no device, by
// the time that passed (Advance). Every call is safe from either thread.
class AudioVoice {
public:
    enum class State { Stopped, Playing, Paused };

    // Replacing the clip stops the voice and rewinds it.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> clip() const;

    // From the play head when stopped (so a position set before Play is
    // kept); from the start when already playing or paused.
    void Play();
    // Stops and rewinds.
    void Stop();
    // Only a playing voice pauses; only a paused one resumes.
    void Pause();
    void Resume();

    State state() const;
    bool isPlaying() const { return state() == State::Playing; }
    bool isPaused() const { return state() == State::Paused; }
    // Playing at a level that is heard: a muted voice (level 0) plays on
    // silently once its last block has faded to 0.
    bool isSounding() const;

    // Clamped to [0, 1]; garbage (NaN) reads as silence.
    void SetLevel(float level);
    float level() const;
    // A speed factor: 2 plays an octave up and twice as fast. Clamped to [0.05, 4].
    void SetPitch(float pitch);
    float pitch() const;
    void SetLoop(bool loop);
    bool loop() const;
    // Seconds into the clip; wrapped into the clip's length when looping, clamped otherwise.
    void SetTime(float seconds);
    float time() const;

    // --- backend side
    // Called whenever Play, Resume or a level above 0 makes the voice sound,
    // on the calling thread and outside the voice's lock, so a backend that
    // rests its device while nothing sounds can start it. Set once, before
    // the voice is handed out.
    void SetStartListener(std::function<void()> started) { _started = std::move(started); }
    // Moves a playing voice's head by `seconds` of real time (pitch applies):
    // with no device, or while a resting device mixes nothing.
    void Advance(double seconds);
    // Adds `frames` of this voice, as interleaved stereo at `outputRate`, to
    // `stereo`, and moves the head. Level changes ramp over the block so that
    // fades do not click.
    void MixInto(float* stereo, int frames, int outputRate);

private:
    // Past the end: wrap when looping, else stop and rewind. Lock held.
    void SettleHead(double clipFrames);

    std::function<void()> _started;
    mutable std::mutex _mutex;
    std::shared_ptr<const AudioClip> _clip;
    State _state = State::Stopped;
    float _level = 1.0f;
    float _mixedLevel = -1.0f; // the level the last block ended at; -1 before any
    float _pitch = 1.0f;
    bool _loop = false;
    double _head = 0.0; // in clip frames
};

} // namespace Engine
