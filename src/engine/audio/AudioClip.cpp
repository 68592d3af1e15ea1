/*
 * Converts sound between RIFF/WAVE bytes and the interleaved float samples a clip holds. Reading
 * first walks the file's chunks to note the format and where the sample bytes lie, then checks the
 * format, and only then decodes, so the byte helpers can index without bounds checks of their own.
 * Loading by asset path adds a cache kept with the current runtime, so its callers share one
 * immutable clip per file. Writing always produces 16-bit PCM, whatever the clip was decoded from.
 */
#include "engine/audio/AudioClip.h"

#include "engine/Logger.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

namespace Engine {

namespace {

// Little-endian, and the caller must ensure that at + 3 is in range. Bytes 44 AC 00 00 (hex) read
// as 44100.
std::uint32_t Read32(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Read16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The array of five is four characters plus the terminator, so a tag of another length does not
// compile.
bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5])
{
    return b[at] == tag[0] && b[at + 1] == tag[1] && b[at + 2] == tag[2] && b[at + 3] == tag[3];
}

float DecodeSample(std::span<const std::uint8_t> b, std::size_t at, int bits, bool isFloat)
{
    if (isFloat) {
        const std::uint32_t raw = Read32(b, at);
        float value = 0.0f; // memcpy, not std::bit_cast: the web build's library has none
        std::memcpy(&value, &raw, sizeof value);
        // Only NaN differs from itself; it becomes silence, while infinities clamp to -1 or 1.
        return value != value ? 0.0f : std::max(-1.0f, std::min(1.0f, value));
    }
    switch (bits) {
    // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
    case 8: return (static_cast<float>(b[at]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(Read16(b, at))) / 32768.0f;
    case 24: {
        // The three bytes go into the top of the word so that their sign bit becomes the word's
        // own. Bytes 00 00 80 (hex) give -2147483648, which scales to -1.
        const std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[at]) << 8 |
                                                         static_cast<std::uint32_t>(b[at + 1]) << 16 |
                                                         static_cast<std::uint32_t>(b[at + 2]) << 24);
        return static_cast<float>(v) / 2147483648.0f;
    }
    default: return static_cast<float>(static_cast<std::int32_t>(Read32(b, at))) / 2147483648.0f;
    }
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(std::max(1, sampleRate)),
      _channels(std::max(1, channels))
{
    // Drops a trailing partial frame: 5 samples in 2 channels make 2 frames, so 4 samples stay.
    // frames() divides by the channel count, which is why that is raised to at least 1 first.
    _samples.resize(frames() * static_cast<std::size_t>(_channels));
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes,
                                                     std::string* error)
{
    auto fail = [&](const char* why) -> std::shared_ptr<const AudioClip> {
        if (error)
            *error = why;
        return nullptr;
    };
    // The size test comes first, so the tags are read only when all 12 header bytes exist.
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE"))
        return fail("not a RIFF/WAVE file");

    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    // Each chunk is a 4-byte tag, a 4-byte size and a body. Unknown chunks are skipped, and fewer
    // than 8 bytes left at the end are ignored.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compared by subtraction because body + size could wrap where std::size_t is 32 bits
        // wide; the loop condition guarantees that body is not past the end.
        if (size > bytes.size() - body)
            return fail("a chunk runs past the end of the file");
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16)
                return fail("format chunk too short");
            format = Read16(bytes, body);
            channels = Read16(bytes, body + 2);
            rate = Read32(bytes, body + 4);
            bits = Read16(bytes, body + 14);
            if (format == 0xFFFE && size >= 26) // extensible: the sub-format's first two bytes are the real code
                format = Read16(bytes, body + 24);
        } else if (Tag(bytes, at, "data")) {
            // Only a view is kept, as decoding waits until the loop is done; the format chunk may
            // therefore come after the data.
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // A body of 5 bytes advances by 6. If the last pad byte is absent, the position lands one
        // past the end and the loop simply stops.
        at = body + size + (size & 1u); // chunks are padded to even sizes
    }
    if (format == 0)
        return fail("no format chunk");
    if (!haveData)
        return fail("no data chunk");
    const bool isFloat = format == 3;
    // An extensible format chunk too short to hold its sub-format keeps the code 0xFFFE and is
    // refused here.
    if (format != 1 && !(isFloat && bits == 32))
        return fail("unsupported sample format (PCM or 32-bit float only)");
    // Keeps bytesPerSample from being zero and leaves 32-bit integers as the sole case for
    // DecodeSample's default branch.
    if (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return fail("unsupported sample size");
    if (channels < 1 || channels > 2)
        return fail("only mono and stereo are supported");
    if (rate < 1000 || rate > 384000)
        return fail("implausible sample rate");

    const std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
    // Rounds down to whole frames: 10 bytes of 16-bit stereo are 5 samples, or 2 full frames, so 4
    // samples are decoded.
    const std::size_t count = data.size() / bytesPerSample / static_cast<std::size_t>(channels) *
                              static_cast<std::size_t>(channels);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = DecodeSample(data, i * bytesPerSample, bits, isFloat);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), static_cast<int>(rate), channels);
}

std::vector<std::uint8_t> AudioClip::ToWav16() const
{
    std::vector<std::uint8_t> out;
    // Writes the low 16 bits, low byte first; put32 builds on it, so its low half comes first too.
    auto put16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFFu);
        put16(v >> 16);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const auto dataBytes = static_cast<std::uint32_t>(_samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(_channels);
    const auto rate = static_cast<std::uint32_t>(_sampleRate);
    out.reserve(44 + dataBytes);
    tag("RIFF");
    // This size leaves out the 8 bytes of tag and size before it: 4 for WAVE, 24 for the format
    // chunk and 8 for the data header make 36. A clip of 100 samples has 200 data bytes, 236 here
    // and 244 in the whole file.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(channels);
    put32(rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(rate * channels * 2);
    put16(channels * 2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (const float sample : _samples) {
        // The constructor takes samples as they are, so values beyond full scale are cut here;
        // they would not fit in 16 bits. Scaling by 32767 maps 1 to 32767 and -1 to -32767.
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    return out;
}

namespace {
// The clips a runtime has read, by file.
struct LoadedClips {
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> byFile;
};
} // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view assetPath)
{
    // With no current runtime there is nowhere to keep clips, so each call reads and decodes the
    // file again.
    Runtime* runtime = Runtime::CurrentOrNull();
    LoadedClips* loaded = runtime ? &runtime->services().Get<LoadedClips>() : nullptr;
    const auto resolved = Resources::Resolve(assetPath);
    // Keyed by the resolved file, so different asset paths that resolve to the same one share a
    // clip, named after the path that loaded it first.
    const std::string key = resolved ? resolved->string() : std::string(assetPath);
    if (loaded)
        if (const auto found = loaded->byFile.find(key); found != loaded->byFile.end())
            return found->second;

    const auto bytes = Resources::LoadText(assetPath);
    if (!bytes) {
        Logger::Warning("Audio clip '" + std::string(assetPath) + "' not found");
        return nullptr;
    }
    std::string error;
    const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes->data());
    auto clip = FromWav(std::filesystem::path(assetPath).stem().string(), {begin, bytes->size()}, &error);
    if (!clip) {
        Logger::Warning("Audio clip '" + std::string(assetPath) + "' unreadable: " + error);
        return nullptr;
    }
    // Only successes are kept; a clip that was missing or malformed is tried again on the next
    // call.
    if (loaded)
        loaded->byFile.emplace(key, clip);
    return clip;
}

} // namespace Engine
