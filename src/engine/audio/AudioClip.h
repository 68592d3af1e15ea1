#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Decoded sound: interleaved float samples in [-1, 1], one or two channels.
// Clips are shared and never change once made, so the audio thread may read
// them while the game holds them.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

    // The file name without folder or extension ("click" for "Sounds/click.wav").
    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    int channels() const { return _channels; }
    std::size_t frames() const { return _samples.size() / static_cast<std::size_t>(_channels); }
    // Seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(_sampleRate); }
    const std::vector<float>& samples() const { return _samples; }

    // A packaged clip by asset path ("Sounds/click.wav"), decoded once a
    // runtime and kept for it; nullptr, logged once per call, when missing or malformed.
    static std::shared_ptr<const AudioClip> Load(std::string_view assetPath);
    // A RIFF/WAVE file (PCM 8/16/24/32-bit or 32-bit float, mono or stereo);
    // nullptr when malformed, with the reason in `error`.
    static std::shared_ptr<const AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes,
                                                    std::string* error = nullptr);

    // The clip as a 16-bit PCM RIFF/WAVE file.
    std::vector<std::uint8_t> ToWav16() const;

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
    int _channels;
};

} // namespace Engine
