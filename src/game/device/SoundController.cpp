/*
 * Plays effects on a fixed pool of voices that Initialize() creates on this object; before that,
 * playing and the volume switches do nothing. Each play picks a voice, overwrites its tag and
 * level, and gives a one-shot a fade over its tail. Mute and master volume are applied through
 * LevelOf(), so a voice's own level survives them. Stopping, pausing and resuming pick their
 * voices by tag or clip name.
 */
#include "game/device/SoundController.h"

#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "game/ui/log/Log.h"

#include <algorithm>

namespace {

bool Matches(SoundTag voiceTag, SoundTag filter) { return filter == SoundTag::Any || voiceTag == filter; }

bool SameClip(const Engine::AudioSource& source, const Engine::AudioClip& clip)
{
    // Compared by name, so two clip objects with the same name count as one sound.
    const auto playing = source.clip();
    return playing && playing->name() == clip.name();
}

} // namespace

void SoundController::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    _audioSources.reserve(SOURCES_COUNT);
    for (int i = 0; i < SOURCES_COUNT; ++i) {
        auto& source = gameObject().AddComponent<Engine::AudioSource>();
        source.SetPlayOnAwake(false);
        _audioSources.push_back({&source, SoundTag::Default, 1.0f, false});
    }
}

void SoundController::SetMuted(bool value)
{
    if (!_initialized)
        return;
    _isMuted = value;
    ApplyLevels();
}

void SoundController::SetMasterVolume(float value)
{
    if (!_initialized)
        return;
    _masterVolume = value;
    // While muted the voices stay at 0; the new value takes effect when SetMuted(false) recomputes
    // the levels.
    if (!_isMuted)
        ApplyLevels();
}

void SoundController::ApplyLevels()
{
    for (const AudioSourceData& data : _audioSources)
        data.source->SetVolume(LevelOf(data));
}

void SoundController::PlayAudioClip(const SoundData& sData, SoundTag soundTag, float pitch)
{
    // The pitches multiply: an authored 1.5 with an argument of 2 plays at 3.
    PlayAudioClip(sData.clip, soundTag, sData.volume, sData.pitch * pitch, false);
}

void SoundController::PlayLoopAudioClip(const SoundData& sData, SoundTag soundTag)
{
    PlayAudioClip(sData.clip, soundTag, sData.volume, sData.pitch, true);
}

void SoundController::PlayAudioClip(const std::shared_ptr<const Engine::AudioClip>& aClip, SoundTag soundTag,
                                    float volume, float pitch, bool loop)
{
    if (!_initialized || !aClip)
        return;
    if (loop) {
        const bool alreadyLooping = std::any_of(_audioSources.begin(), _audioSources.end(), [&](const auto& data) {
            return data.source->loop() && data.source->isPlaying() && SameClip(*data.source, *aClip);
        });
        if (alreadyLooping) {
            Log::Yellow("AudioClip is already playing: " + aClip->name());
            return;
        }
    }

    AudioSourceData& chosen = ChooseVoice();
    chosen.tag = soundTag;
    chosen.volume = volume;
    Engine::AudioSource& source = *chosen.source;
    // A fade left over from the voice's last sound would pull the new one down to silence.
    Engine::Tweens::Kill(&source);
    source.Stop();
    source.SetClip(aClip);
    source.SetVolume(LevelOf(chosen));
    source.SetPitch(pitch);
    source.SetLoop(loop);
    source.Play();
    if (!loop)
        FadeOutTail(source, aClip->length());

    // Moves on by one whichever voice was taken: from index 3 with voices 3 and 4 busy, voice 5
    // plays and the next search starts at 4.
    _activeSourceIndex = (_activeSourceIndex + 1) % SOURCES_COUNT;
}

SoundController::AudioSourceData& SoundController::ChooseVoice()
{
    // The search wraps round: from index 14 it tries 14, 15, 0, 1 and so on.
    for (int i = 0; i < SOURCES_COUNT; ++i) {
        AudioSourceData& data = _audioSources[static_cast<std::size_t>((i + _activeSourceIndex) % SOURCES_COUNT)];
        if (!data.source->isPlaying())
            return data;
    }
    // With the whole pool busy, the voice at the index is taken and its sound is cut off.
    return _audioSources[static_cast<std::size_t>(_activeSourceIndex)];
}

void SoundController::FadeOutTail(Engine::AudioSource& source, float clipLength)
{
    // A clip shorter than the tail fades over its whole length, which keeps the delay from going
    // negative: 0.02 s gives a delay of 0, while 1 s gives a 0.03 s fade after 0.97 s.
    const float tail = std::min(CLIP_TAIL_LENGTH, clipLength);
    // On real time, like the voice it fades.
    Engine::Tweens::Volume(source, 0.0f, tail)
        .SetDelay(clipLength - tail)
        .SetEase(Engine::Ease::OutQuad)
        .SetIgnoreTimeScale();
}

void SoundController::StopAudioClip(const SoundData& sData)
{
    if (!_initialized || !sData.clip)
        return;
    for (const AudioSourceData& data : _audioSources)
        if (data.source->isPlaying() && SameClip(*data.source, *sData.clip))
            data.source->Stop();
}

void SoundController::StopAllSounds(SoundTag soundTag)
{
    if (!_initialized)
        return;
    for (const AudioSourceData& data : _audioSources)
        if (Matches(data.tag, soundTag))
            data.source->Stop();
}

void SoundController::PauseAllSounds(SoundTag soundTag)
{
    if (!_initialized)
        return;
    for (AudioSourceData& data : _audioSources) {
        if (!data.source->isPlaying() || !Matches(data.tag, soundTag))
            continue;
        data.isPaused = true;
        // The fade runs on real time, so left alive it would go on lowering the level of a paused
        // voice.
        Engine::Tweens::Kill(data.source);
        data.source->Pause();
    }
}

void SoundController::ResumeAllSounds(SoundTag soundTag)
{
    if (!_initialized)
        return;
    for (AudioSourceData& data : _audioSources) {
        if (!data.isPaused || !Matches(data.tag, soundTag))
            continue;
        data.isPaused = false;
        data.source->UnPause();
    }
}
