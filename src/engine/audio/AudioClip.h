#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Decoded sound: interleaved float samples in [-1, 1], one or two channels;
// or, where nothing plays them, only the length they would have. Clips are
// shared and never change once made, so the audio thread may read them while
// the game holds them.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);
    // A clip of `frames` frames without its samples.
    AudioClip(std::string name, std::size_t frames, int sampleRate, int channels);

    // The file name without folder or extension ("click" for "Sounds/click.wav").
    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    int channels() const { return _channels; }
    std::size_t frames() const { return _frames; }
    // Seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(_sampleRate); }
    // Empty when the clip was read without them.
    const std::vector<float>& samples() const { return _samples; }
    bool hasSamples() const { return _samples.size() == _frames * static_cast<std::size_t>(_channels); }

    // A packaged clip by asset path ("Sounds/click.wav"), read once a runtime
    // and kept for it; nullptr, logged once per call, when missing or malformed.
    // Its samples are decoded unless the runtime's audio plays none (the null
    // backend: headless, or no audio device).
    static std::shared_ptr<const AudioClip> Load(std::string_view assetPath);
    // A RIFF/WAVE file (PCM 8/16/24/32-bit or 32-bit float, mono or stereo),
    // with its samples unless `decode` is false; nullptr when malformed, with
    // the reason in `error`.
    static std::shared_ptr<const AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes,
                                                    std::string* error = nullptr, bool decode = true);

    // The clip as a 16-bit PCM RIFF/WAVE file.
    std::vector<std::uint8_t> ToWav16() const;

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
    int _channels;
    std::size_t _frames;
};

} // namespace Engine
