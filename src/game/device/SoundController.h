#pragma once

#include "game/core/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "game/device/SoundData.h"
#include "game/device/SoundTag.h"

#include <memory>
#include <vector>

namespace Engine {
class AudioSource;
}

// Short effects on a fixed pool of voices, taken in round-robin order. Each
// one-shot fades out over its last few hundredths of a second so that it
// never ends with a click.
class SoundController : public Singleton<SoundController> {
public:
    static constexpr int SOURCES_COUNT = 16;
    static constexpr float CLIP_TAIL_LENGTH = 0.03f;

    struct AudioSourceData {
        Engine::AudioSource* source = nullptr;
        SoundTag tag = SoundTag::Default;
        float volume = 1.0f;
        bool isPaused = false;
    };

    SoundController() = default;
    // A copy starts uninitialised: the voices belong to the original.
    SoundController(const SoundController& other) : Singleton<SoundController>(other) {}

    void Initialize();

    bool isMuted() const { return _isMuted; }
    void SetMuted(bool value);
    float masterVolume() const { return _masterVolume; }
    void SetMasterVolume(float value);

    void PlayAudioClip(const SoundData& sData, SoundTag soundTag = SoundTag::Default, float pitch = 1.0f);
    void PlayLoopAudioClip(const SoundData& sData, SoundTag soundTag = SoundTag::Default);
    void PlayAudioClip(const std::shared_ptr<const Engine::AudioClip>& aClip, SoundTag soundTag, float volume,
                       float pitch, bool loop);
    void StopAudioClip(const SoundData& sData);
    void StopAllSounds(SoundTag soundTag = SoundTag::Any);
    void PauseAllSounds(SoundTag soundTag = SoundTag::Any);
    void ResumeAllSounds(SoundTag soundTag = SoundTag::Any);

    // The voices in creation order, and where the next search for a free one starts.
    const std::vector<AudioSourceData>& audioSources() const { return _audioSources; }
    int activeSourceIndex() const { return _activeSourceIndex; }

private:
    float LevelOf(const AudioSourceData& data) const { return _isMuted ? 0.0f : _masterVolume * data.volume; }
    void ApplyLevels();
    AudioSourceData& ChooseVoice();
    void FadeOutTail(Engine::AudioSource& source, float clipLength);

    bool _initialized = false;
    int _activeSourceIndex = 0;
    std::vector<AudioSourceData> _audioSources;
    bool _isMuted = false;
    float _masterVolume = 1.0f;
};
