/*
 * Builds WAV files byte by byte in memory and checks what AudioClip makes of them: the decoded
 * samples, the refusal of malformed input with a reason, and a round trip through its own 16-bit
 * writer. The fixture tests then put such bytes into a temporary folder and load them by asset
 * path, which brings in the runtime's cache and the log. Put and PutTag write the fields, Wav
 * assembles them into a file, and the tests alter or cut the result to make broken ones.
 */
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low bytes of the value, least significant first, as RIFF requires: 22050 is 0x5622,
// so as four bytes it becomes 22 56 00 00.
void Put(Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Copies exactly four characters and no terminator, so the tag needs at least four; this is why
// "fmt " carries a trailing space.
void PutTag(Bytes& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAV file with the given format fields and raw data bytes.
Bytes Wav(int format, int channels, int rate, int bits, const Bytes& data)
{
    Bytes out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field. The 36 is 4 for WAVE, 24 for the format
    // chunk with its header and 8 for the data header; four data bytes give 40.
    Put(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // Size of the format chunk's body: the six fields that follow take 2 + 2 + 4 + 4 + 2 + 2
    // bytes.
    Put(out, 16, 4);
    Put(out, static_cast<std::uint32_t>(format), 2);
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 16-bit mono at 22050 gives 44100 and 2. The division
    // is in integers, so 12 bits mono gives a frame of 1 byte.
    Put(out, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(out, static_cast<std::uint32_t>(bits), 2);
    PutTag(out, "data");
    Put(out, static_cast<std::uint32_t>(data.size()), 4);
    // The data goes in as given, with no pad byte after an odd length.
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// One row of the decoding table. The expected samples are interleaved by channel, and the sample
// rate is the same for all rows, so it is not a field.
struct DecodeCase {
    const char* what;
    int format, channels, bits;
    Bytes data;
    std::vector<float> expected;
};

TEST(AudioClipTest, DecodesEverySupportedSampleFormat)
{
    const float oneFloat = 1.0f, halfFloat = -0.5f;
    Bytes floats;
    // Put takes an integer, so bit_cast hands over the float's bit pattern; a plain conversion
    // would store the number 1 instead.
    Put(floats, std::bit_cast<std::uint32_t>(oneFloat), 4);
    Put(floats, std::bit_cast<std::uint32_t>(halfFloat), 4);
    // Integers scale by half their range. In 8 bits silence is 0x80, so 0xC0 gives (192 - 128) /
    // 128 = 0.5; in 16 bits 0x4000 gives 16384 / 32768 = 0.5. The last row holds one whole sample
    // and a stray byte, and yields one value.
    const std::vector<DecodeCase> cases = {
        {"8-bit unsigned", 1, 1, 8, {0x80, 0x00, 0xC0}, {0.0f, -1.0f, 0.5f}},
        {"16-bit stereo", 1, 2, 16, {0x00, 0x40, 0x00, 0xC0}, {0.5f, -0.5f}},
        {"24-bit", 1, 1, 24, {0x00, 0x00, 0x40}, {0.5f}},
        {"32-bit integer", 1, 1, 32, {0x00, 0x00, 0x00, 0xC0}, {-0.5f}},
        {"32-bit float", 3, 1, 32, floats, {1.0f, -0.5f}},
        {"odd trailing byte ignored", 1, 1, 16, {0x00, 0x40, 0x7F}, {0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = Wav(c.format, c.channels, 22050, c.bits, c.data);
        std::string error;
        const auto clip = AudioClip::FromWav("tone", file, &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), 22050);
        // The size is asserted before the loop, which would otherwise index past the end of a
        // shorter result.
        ASSERT_EQ(clip->samples().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(clip->samples()[i], c.expected[i], 1e-4f) << "sample " << i;
    }
}

TEST(AudioClipTest, RefusesMalformedFilesWithAReason)
{
    const Bytes good = Wav(1, 1, 22050, 16, {0, 0, 0, 0});
    // Cuts three of the four data bytes while the data header still announces four.
    Bytes truncated(good.begin(), good.end() - 3);
    Bytes notWave = good;
    // Byte 8 is the W of WAVE, after the RIFF tag and the size field.
    notWave[8] = 'X';
    // The first 36 bytes are the 12-byte RIFF header and the 24-byte format chunk, so the file
    // ends just before the data tag.
    Bytes noData(good.begin(), good.begin() + 36);
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"not WAVE", notWave},
        {"chunk past the end", truncated},
        {"no data chunk", noData},
        {"12-bit", Wav(1, 1, 22050, 12, {0, 0})},
        {"three channels", Wav(1, 3, 22050, 16, {0, 0, 0, 0, 0, 0})},
        {"compressed", Wav(2, 1, 22050, 16, {0, 0})},
        {"sample rate zero", Wav(1, 1, 0, 16, {0, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(AudioClip::FromWav("bad", c.file, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioClipTest, SixteenBitFilesRoundTrip)
{
    // Six interleaved samples in two channels make three frames, which is why the length below is
    // 3 / 11025 s. The 1.5 is there to be clipped to 1.0.
    const AudioClip clip("tone", {0.0f, 0.25f, -0.75f, 1.5f, -1.0f, 0.5f}, 11025, 2);
    const auto again = AudioClip::FromWav("tone", clip.ToWav16());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->channels(), 2);
    EXPECT_EQ(again->sampleRate(), 11025);
    EXPECT_FLOAT_EQ(again->length(), 3.0f / 11025.0f);
    const std::vector<float> expected = {0.0f, 0.25f, -0.75f, 1.0f, -1.0f, 0.5f}; // out-of-range samples clip
    ASSERT_EQ(again->samples().size(), expected.size());
    // Allows an error of one 16-bit step for the rounding to integers.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(again->samples()[i], expected[i], 1.0f / 32767.0f);
}

// Gives the loading tests a root folder with a Sounds directory. The runtime is the last member
// and so is destroyed first, while the log capture and the folder still exist.
class AudioClipLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(_root / "Sounds");
        Resources::SetRoot(_runtime, _root.path());
    }
    // Binary mode keeps bytes that equal a newline from being translated on Windows. The target
    // directory must already exist.
    void Write(const std::string& relative, const Bytes& bytes)
    {
        std::ofstream(_root / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    TempFolder _root;
    LogCapture _log;
    Runtime _runtime;
};

TEST_F(AudioClipLoadTest, LoadsByAssetPathOnceARunAndNamesTheClipAfterTheFile)
{
    Write("Sounds/click.wav", AudioClip("x", {0.5f, -0.5f}, 22050, 1).ToWav16());
    const auto first = AudioClip::Load("Sounds/click.wav");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "click");
    // With the file gone, the second load can only succeed from the kept clip, and comparing
    // pointers shows it is the same object.
    std::filesystem::remove(_root / "Sounds/click.wav");
    EXPECT_EQ(AudioClip::Load("Sounds/click.wav"), first) << "kept for the run";
    EXPECT_TRUE(_log.lines().empty());

    Runtime next; // a new run reads the files again
    // Load takes no runtime argument. The null result shows that it now answers for the newer
    // runtime, which has no kept clip and finds no file.
    Resources::SetRoot(next, _root.path());
    EXPECT_EQ(AudioClip::Load("Sounds/click.wav"), nullptr);
}

TEST_F(AudioClipLoadTest, MissingOrBrokenFilesGiveNoClipAndOneLine)
{
    // Seven bytes with the right first tag, too few for the 12-byte RIFF header.
    Write("Sounds/broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    EXPECT_EQ(AudioClip::Load("Sounds/absent.wav"), nullptr);
    EXPECT_EQ(AudioClip::Load("Sounds/broken.wav"), nullptr);
    const auto& lines = _log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("Sounds/absent.wav"), std::string::npos);
    EXPECT_NE(lines[1].text.find("not a RIFF/WAVE file"), std::string::npos);
}

} // namespace
} // namespace Engine
