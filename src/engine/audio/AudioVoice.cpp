/*
 * Keeps one voice's playback state under a mutex and moves its play head through a clip, either by
 * mixing resampled audio or by elapsed time. Both ways end in the same step, which wraps or stops
 * the voice at the clip's end. A voice gets into the playing state only with a clip of at least
 * one frame, and changing the clip stops it, so the mixer can index samples directly. The start
 * listener is called after the lock is released.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using Lock = std::lock_guard<std::mutex>;

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip)
{
    Lock lock(_mutex);
    _clip = std::move(clip);
    _state = State::Stopped;
    _head = 0.0;
}

std::shared_ptr<const AudioClip> AudioVoice::clip() const
{
    Lock lock(_mutex);
    return _clip;
}

void AudioVoice::Play()
{
    {
        Lock lock(_mutex);
        // Refusing an empty clip keeps SettleHead from taking a remainder by zero and MixInto from
        // reading a sample that is not there.
        if (!_clip || _clip->frames() == 0)
            return;
        if (_state != State::Stopped)
            _head = 0.0;
        _state = State::Playing;
        // Makes the next block begin at the set level instead of ramping from where an earlier
        // playback ended.
        _mixedLevel = -1.0f;
        // A muted voice plays on without waking the backend; SetLevel calls the listener once the
        // level rises.
        if (_level <= 0.0f)
            return;
    }
    // The mutex is not recursive, so a listener that calls back into this voice would deadlock if
    // the lock were still held.
    if (_started)
        _started();
}

void AudioVoice::Stop()
{
    Lock lock(_mutex);
    _state = State::Stopped;
    _head = 0.0;
}

void AudioVoice::Pause()
{
    Lock lock(_mutex);
    if (_state == State::Playing)
        _state = State::Paused;
}

void AudioVoice::Resume()
{
    {
        Lock lock(_mutex);
        if (_state != State::Paused)
            return;
        // The mixed level is left alone, so a level changed during the pause ramps in from the
        // last block's.
        _state = State::Playing;
        if (_level <= 0.0f)
            return;
    }
    if (_started)
        _started();
}

AudioVoice::State AudioVoice::state() const
{
    Lock lock(_mutex);
    return _state;
}

bool AudioVoice::isSounding() const
{
    Lock lock(_mutex);
    // After the level drops to 0, one more block is needed to ramp down from the last mixed level.
    return _state == State::Playing && (_level > 0.0f || _mixedLevel > 0.0f);
}

void AudioVoice::SetLevel(float level)
{
    {
        Lock lock(_mutex);
        const bool wasSilent = _level <= 0.0f;
        // NaN is tested first because it would pass through the clamp, whose comparisons with it
        // are all false.
        _level = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
        // Only a playing voice going from silent to audible calls the listener: 0 to 0.5 does, 0.5
        // to 0.8 does not.
        if (_state != State::Playing || !wasSilent || _level <= 0.0f)
            return;
    }
    if (_started)
        _started();
}

float AudioVoice::level() const
{
    Lock lock(_mutex);
    return _level;
}

void AudioVoice::SetPitch(float pitch)
{
    Lock lock(_mutex);
    _pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.05f, 4.0f);
}

float AudioVoice::pitch() const
{
    Lock lock(_mutex);
    return _pitch;
}

void AudioVoice::SetLoop(bool loop)
{
    Lock lock(_mutex);
    _loop = loop;
}

bool AudioVoice::loop() const
{
    Lock lock(_mutex);
    return _loop;
}

void AudioVoice::SetTime(float seconds)
{
    Lock lock(_mutex);
    if (!_clip || std::isnan(seconds))
        return;
    const double frames = static_cast<double>(_clip->frames());
    double head = static_cast<double>(seconds) * _clip->sampleRate();
    // std::fmod keeps the sign, hence the second round: in a 100-frame loop, -10 becomes 90.
    if (_loop && frames > 0)
        head = std::fmod(std::fmod(head, frames) + frames, frames);
    // Stops at the last frame, so the head remains a valid index; an empty clip gives 0.
    _head = std::clamp(head, 0.0, std::max(0.0, frames - 1));
}

float AudioVoice::time() const
{
    Lock lock(_mutex);
    return _clip ? static_cast<float>(_head / _clip->sampleRate()) : 0.0f;
}

void AudioVoice::SettleHead(double clipFrames)
{
    if (_head < clipFrames)
        return;
    if (_loop) {
        // Keeps the overshoot so that loops stay in time: a head at 105 of 100 frames goes on at
        // 5.
        _head = std::fmod(_head, clipFrames);
    } else {
        _state = State::Stopped;
        _head = 0.0;
    }
}

void AudioVoice::Advance(double seconds)
{
    Lock lock(_mutex);
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (_state != State::Playing || !_clip || !(seconds > 0))
        return;
    _head += seconds * _pitch * _clip->sampleRate();
    SettleHead(static_cast<double>(_clip->frames()));
}

void AudioVoice::MixInto(float* stereo, int frames, int outputRate)
{
    Lock lock(_mutex);
    if (_state != State::Playing || !_clip || frames <= 0 || outputRate <= 0)
        return;
    const AudioClip& clip = *_clip;
    const float* samples = clip.samples().data();
    const std::size_t clipFrames = clip.frames();
    const int channels = clip.channels();
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output moves by 0.5.
    const double step = static_cast<double>(_pitch) * clip.sampleRate() / outputRate;
    const float startLevel = _mixedLevel < 0.0f ? _level : _mixedLevel;
    const float levelStep = (_level - startLevel) / static_cast<float>(frames);

    for (int i = 0; i < frames; ++i) {
        const std::size_t at = static_cast<std::size_t>(_head);
        const float t = static_cast<float>(_head - static_cast<double>(at));
        // The frame after the last is the first when looping, silence otherwise.
        const std::size_t next = at + 1 < clipFrames ? at + 1 : (_loop ? 0 : clipFrames);
        // Counting from i + 1 makes the last frame land on the target: 0 to 1 over 4 frames gives
        // 0.25, 0.5, 0.75 and 1.
        const float gain = startLevel + levelStep * static_cast<float>(i + 1);
        for (int c = 0; c < 2; ++c) {
            const int source = channels == 1 ? 0 : c;
            const float a = samples[at * static_cast<std::size_t>(channels) + static_cast<std::size_t>(source)];
            const float b = next < clipFrames ? samples[next * static_cast<std::size_t>(channels) +
                                                        static_cast<std::size_t>(source)]
                                              : 0.0f;
            // Interpolates linearly between neighbouring frames and adds to the buffer, so several
            // voices can share it. Mono feeds both sides.
            stereo[2 * i + c] += (a + (b - a) * t) * gain;
        }
        _head += step;
        if (_head >= static_cast<double>(clipFrames)) {
            SettleHead(static_cast<double>(clipFrames));
            // The rest of the block is left untouched once the clip has ended.
            if (_state != State::Playing)
                break;
        }
    }
    _mixedLevel = _level;
}

} // namespace Engine
