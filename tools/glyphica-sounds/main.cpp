// Writes the game's sound effects and its main theme as small WAV files.
// Everything is synthesised here from sine partials and envelopes, so the
// sounds can be rebuilt (and changed) without any outside material:
//
//   glyphica-sounds [OUTPUT_FOLDER]     (default: the source assets/Sounds)

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

constexpr int kEffectRate = 22050;
constexpr int kThemeRate = 16000; // the theme has nothing above 6 kHz and is the one long file
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Samples at a known rate.
struct Buffer {
    int rate;
    std::vector<float> samples;

    Buffer(int rate_, float seconds) : rate(rate_), samples(Frames(seconds), 0.0f) {}
    std::size_t Frames(float seconds) const { return static_cast<std::size_t>(seconds * static_cast<float>(rate)); }
    float Seconds(std::size_t frame) const { return static_cast<float>(frame) / static_cast<float>(rate); }
    std::size_t size() const { return samples.size(); }
    float& operator[](std::size_t i) { return samples[i]; }
};

float NoteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// A struck, bell-like tone: a few partials with their own exponential decays
// and a short attack so that the onset does not click. Written with
// wrap-around when `wrap` is set, so a loop's tails continue at its start.
void AddBell(Buffer& out, float start, int midi, float gain, float decay, bool wrap = false)
{
    const float hz = NoteHz(midi);
    const struct {
        float ratio, level, decayScale;
    } partials[] = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.6f}, {3.01f, 0.12f, 0.4f}, {4.2f, 0.05f, 0.25f}};
    const std::size_t begin = out.Frames(start);
    const std::size_t length = out.Frames(decay * 5.0f);
    const float attack = 0.006f;
    for (std::size_t i = 0; i < length; ++i) {
        std::size_t at = begin + i;
        if (at >= out.size()) {
            if (!wrap)
                break;
            at %= out.size();
        }
        const float t = out.Seconds(i);
        const float onset = std::min(1.0f, t / attack);
        float value = 0.0f;
        for (const auto& p : partials)
            value += p.level * std::exp(-t / (decay * p.decayScale)) * std::sin(kTwoPi * hz * p.ratio * t);
        out[at] += gain * onset * value;
    }
}

// A soft sustained chord tone with slow attack and release, for the pad.
void AddPad(Buffer& out, float start, float length, int midi, float gain)
{
    const float hz = NoteHz(midi);
    const std::size_t begin = out.Frames(start);
    const std::size_t frames = out.Frames(length);
    const float fade = 0.9f;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = out.Seconds(i);
        const float envelope = std::min({1.0f, t / fade, (length - t) / fade});
        const float vibrato = 1.0f + 0.002f * std::sin(kTwoPi * 4.5f * t);
        const float phase = kTwoPi * hz * vibrato * t;
        const float value = std::sin(phase) + 0.25f * std::sin(2.0f * phase) + 0.08f * std::sin(3.0f * phase);
        out[(begin + i) % out.size()] += gain * envelope * envelope * value;
    }
}

void Normalise(Buffer& buffer, float peak)
{
    float loudest = 0.0f;
    for (float s : buffer.samples)
        loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0.0f)
        for (float& s : buffer.samples)
            s *= peak / loudest;
}

// A short fade at both ends: one-shots start and end on silence.
void Taper(Buffer& buffer, float seconds = 0.004f)
{
    const std::size_t frames = std::min(buffer.Frames(seconds), buffer.size() / 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(frames);
        buffer[i] *= g;
        buffer[buffer.size() - 1 - i] *= g;
    }
}

Buffer Click()
{
    Buffer out(kEffectRate, 0.06f);
    std::uint32_t noise = 0x1234567u;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.Seconds(i);
        noise = noise * 1664525u + 1013904223u;
        const float white = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
        out[i] = 0.5f * std::exp(-t / 0.004f) * white + std::exp(-t / 0.012f) * std::sin(kTwoPi * 1650.0f * t);
    }
    Normalise(out, 0.6f);
    Taper(out);
    return out;
}

Buffer Success()
{
    Buffer out(kEffectRate, 0.55f);
    AddBell(out, 0.0f, 81, 0.8f, 0.09f);  // A5
    AddBell(out, 0.07f, 88, 1.0f, 0.11f); // E6
    Normalise(out, 0.7f);
    Taper(out);
    return out;
}

Buffer Error()
{
    Buffer out(kEffectRate, 0.32f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = out.Seconds(i);
        const float hz = 196.0f - 50.0f * t; // a soft downward bend
        const float envelope = std::min(1.0f, t / 0.01f) * std::exp(-t / 0.09f);
        const float phase = kTwoPi * hz * t;
        out[i] = envelope * (std::sin(phase) + 0.3f * std::sin(2.0f * phase + 0.4f) + 0.2f * std::sin(3.0f * phase));
    }
    Normalise(out, 0.65f);
    Taper(out);
    return out;
}

Buffer Win()
{
    Buffer out(kEffectRate, 2.0f);
    const int notes[] = {72, 76, 79, 84}; // C major, rising
    for (int i = 0; i < 4; ++i)
        AddBell(out, 0.11f * static_cast<float>(i), notes[i], 0.8f, 0.16f);
    for (int midi : {72, 76, 79, 84, 88}) // and a held chord to land on
        AddBell(out, 0.5f, midi, 0.45f, 0.3f);
    Normalise(out, 0.75f);
    Taper(out);
    return out;
}

// Four bars at 75 beats a minute: Fmaj7, Am7, Dm9, Cadd9, as a slow pad under a
// sparse pentatonic bell melody. Everything wraps, so the loop has no seam.
Buffer MainTheme()
{
    const float beat = 60.0f / 75.0f;
    const float bar = 4.0f * beat;
    Buffer out(kThemeRate, 4.0f * bar);
    const int chords[4][4] = {{53, 57, 60, 64}, {57, 60, 64, 67}, {50, 57, 60, 64}, {48, 55, 62, 64}};
    for (int c = 0; c < 4; ++c)
        for (int midi : chords[c])
            AddPad(out, bar * static_cast<float>(c) - 0.45f + 4.0f * bar, bar + 0.9f, midi, 0.12f);
    // (beat in the loop, note) pairs: a calm line in C major pentatonic.
    const struct {
        float beat;
        int midi;
    } melody[] = {{0.0f, 76}, {1.5f, 79}, {3.0f, 81},  {4.0f, 79},  {6.0f, 76},  {8.0f, 74},
                  {9.5f, 76}, {11.0f, 72}, {12.0f, 74}, {13.5f, 76}, {14.0f, 79}, {15.0f, 74}};
    for (const auto& note : melody)
        AddBell(out, note.beat * beat, note.midi, 0.35f, 0.35f, true);
    Normalise(out, 0.55f);
    return out;
}

bool Write(const std::filesystem::path& folder, const char* file, const Buffer& samples)
{
    const Engine::AudioClip clip(file, samples.samples, samples.rate, 1);
    const auto bytes = clip.ToWav16();
    std::ofstream out(folder / file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "glyphica-sounds: cannot write " << (folder / file).string() << '\n';
        return false;
    }
    std::cout << (folder / file).string() << ": " << clip.length() << " s, " << bytes.size() << " bytes\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // An option is never a folder: "--help" must not become one full of sounds.
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::cerr << "usage: glyphica-sounds [OUTPUT_FOLDER]   (default: the source assets/Sounds)\n";
        return argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") ? 0 : 2;
    }
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(GLYPHICA_ASSETS_DIR) / "Sounds";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool ok = Write(folder, "click.wav", Click());
    ok = Write(folder, "success.wav", Success()) && ok;
    ok = Write(folder, "error.wav", Error()) && ok;
    ok = Write(folder, "win.wav", Win()) && ok;
    ok = Write(folder, "main_theme.wav", MainTheme()) && ok;
    return ok ? 0 : 1;
}
