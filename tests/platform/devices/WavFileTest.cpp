// WAV files as sound clips: the PCM forms read (stereo mixed down), the voice lines that ship with
// the game, and files that cannot be used refused with a reason naming the file.

#include "platform/audio/WavFile.h"
#include "platform/runtime/AssetPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Engine {
namespace {

// Low byte first, the order RIFF files use: 0x1234 is written as 34 12.
void Put16(std::string& s, uint16_t v) { s += char(v & 0xff), s += char(v >> 8); }
// The low half goes first and Put16 orders the bytes within it, so 0x12345678 becomes 78 56 34 12.
void Put32(std::string& s, uint32_t v) { Put16(s, uint16_t(v & 0xffff)), Put16(s, uint16_t(v >> 16)); }

// Builds a whole WAV image in memory. The header fields are written as given, without checks, so a
// test can ask for forms the reader must refuse; withData = false leaves out the data chunk
// entirely.
std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data, bool withData = true) {
    std::string fmtChunk;
    Put16(fmtChunk, format), Put16(fmtChunk, channels), Put32(fmtChunk, rate);
    // Bytes per second, then bytes per sample frame: 16-bit stereo at 11025 gives 11025 * 2 * 16 /
    // 8 = 44100 and 4.
    Put32(fmtChunk, rate * channels * bits / 8), Put16(fmtChunk, uint16_t(channels * bits / 8)), Put16(fmtChunk, bits);
    std::string body = "WAVE";
    // The declared size is 3 although 4 bytes follow, since RIFF leaves the padding byte out of
    // the count. A reader that ignored the padding would look for the next chunk one byte early.
    body += "LIST", Put32(body, 3), body += "abc", body += '\0';   // an odd chunk, padded, to be skipped
    body += "fmt ", Put32(body, uint32_t(fmtChunk.size())), body += fmtChunk;
    if (withData) body += "data", Put32(body, uint32_t(data.size())), body += data;
    std::string file = "RIFF";
    // The size counts from "WAVE" onwards and excludes the 8 bytes of "RIFF" and the size itself.
    Put32(file, uint32_t(body.size()));
    return file + body;
}

TEST(WavFile, ReadsPcmAndMixesStereoDown) {
    std::string stereo;
    // Two stereo frames: (16384, 0) is 0.5 and 0, averaging 0.25; two samples of -32768 average
    // -1. The cast keeps the bit pattern of the negative values.
    for (int16_t v : {16384, 0, -32768, -32768}) Put16(stereo, uint16_t(v));
    std::string error;
    auto clip = WavFile::Parse(Wav(1, 2, 11025, 16, stereo), "pair", "pair.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->sampleRate(), 11025);
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.25f, -1.0f}));

    // 8-bit samples are unsigned with silence at 128, so 255 becomes (255 - 128) / 128 and 0
    // becomes -1.
    auto eight = WavFile::Parse(Wav(1, 1, 8000, 8, std::string{char(128), char(255), char(0)}), "eight", "eight.wav", error);
    ASSERT_TRUE(eight) << error;
    EXPECT_EQ(eight->samples(), (std::vector<float>{0.0f, 127.0f / 128.0f, -1.0f}));
}

TEST(WavFile, RefusesWhatItCannotUseAndSaysWhy) {
    const std::string pcm(8, '\0');
    // The first entry has a valid RIFF tag but the wrong form type. In the last, the fmt chunk's
    // 16 bytes start at offset 32 (12 of file header, 12 of LIST, 8 of chunk header), so cutting
    // at 40 leaves half of them.
    const std::pair<std::string, const char*> cases[] = {
        {"RIFF1234WAVX", "bad.wav: not a WAV file"},
        {Wav(3, 1, 22050, 32, pcm), "bad.wav: its samples are compressed (format 3); only PCM is read"},
        {Wav(1, 6, 22050, 16, pcm), "bad.wav: it has 6 channels; 1 or 2 are read"},
        {Wav(1, 1, 22050, 24, pcm), "bad.wav: it has 24-bit samples; 8 or 16 are read"},
        {Wav(1, 1, 22050, 16, pcm, false), "bad.wav: it has no sound data"},
        {Wav(1, 1, 22050, 16, pcm).substr(0, 40), "bad.wav: a chunk runs past the end of the file"},
    };
    for (const auto& [bytes, why] : cases) {
        // A new string for each case, so a message left by the previous one cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(WavFile::Parse(bytes, "bad", "bad.wav", error));
        EXPECT_EQ(error, why);
    }
    std::string error;
    EXPECT_FALSE(WavFile::Load("/nonexistent/x.wav", "x", error));
    EXPECT_EQ(error, "/nonexistent/x.wav: cannot be read");
}

TEST(WavFile, TheVoiceLinesThatShipAreReadable) {
    for (const char* name : {"tower", "wingman", "command"}) {
        std::string error;
        auto clip = WavFile::Load(AssetPaths::Find(std::string("voices/") + name + ".wav"), name, error);
        // ASSERT rather than EXPECT, because the lines below dereference the clip; a failure ends
        // the test and skips the remaining names.
        ASSERT_TRUE(clip) << error;
        EXPECT_GT(clip->length(), 1.0f) << name;
        EXPECT_LT(clip->length(), 8.0f) << name;
        // The length alone would accept a silent recording; the peak shows that there is sound in
        // it.
        EXPECT_GT(clip->Peak(), 0.1f) << name;
    }
}

} // namespace
} // namespace Engine
