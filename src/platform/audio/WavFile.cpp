/*
 * Turns the bytes of a WAV file into a mono clip of float samples. Load reads the whole file and
 * hands it to Parse, which walks the chunks, checks the format and then converts the samples. A
 * failure on the way returns nullptr and leaves a reason in `error`.
 */
#include "platform/audio/WavFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace Engine {

namespace {

// Little-endian read; the caller makes sure that four bytes follow `at`. The uint8_t casts keep a
// negative char from spreading its sign bits: 44 AC 00 00 (hex) gives 44100.
uint32_t U32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

} // namespace

AudioClipRef WavFile::Load(const std::filesystem::path& path, std::string name, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be read", path.string());
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The byte string lives until Parse returns, which is enough: the clip gets converted samples,
    // not a view of the bytes.
    return Parse(bytes.str(), std::move(name), path.string(), error);
}

AudioClipRef WavFile::Parse(std::string_view b, std::string name, std::string_view source, std::string& error) {
    const auto fail = [&](std::string_view why) {
        error = fmt::format("{}: {}", source, why);
        return nullptr;
    };
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return fail("not a WAV file");
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::string_view data;
    bool haveFormat = false, haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps `body` within the file, so this subtraction cannot wrap around.
        if (size > b.size() - body) {
            // espeak-ng and other streaming writers leave the data size open (0 or too large).
            if (id != "data") return fail("a chunk runs past the end of the file");
        }
        const size_t length = std::min<size_t>(size, b.size() - body);
        if (id == "fmt ") {
            if (length < 16) return fail("its format chunk is too short");
            format = U16(b, body);
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            bits = U16(b, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // An open size of 0 takes the rest of the file; one that is too large was already cut
            // to it.
            data = b.substr(body, size == 0 ? b.size() - body : length);
            haveData = true;
            break;
        }
        at = body + length + (length & 1);   // chunks are padded to even sizes
    }
    // The walk stops at the data chunk, so the format chunk must come before it.
    if (!haveFormat) return fail("it has no format chunk");
    if (!haveData) return fail("it has no sound data");
    if (format != 1) return fail(fmt::format("its samples are compressed (format {}); only PCM is read", format));
    if (channels < 1 || channels > 2) return fail(fmt::format("it has {} channels; 1 or 2 are read", channels));
    if (bits != 8 && bits != 16) return fail(fmt::format("it has {}-bit samples; 8 or 16 are read", bits));
    if (rate < 1000 || rate > 192000) return fail(fmt::format("its sample rate {} Hz is not usable", rate));

    const size_t frameBytes = size_t(channels) * bits / 8;
    // Rounds down, so a torn last frame is dropped: 7 bytes of 16-bit stereo make one frame.
    const size_t frames = data.size() / frameBytes;
    std::vector<float> samples(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            const size_t at = f * frameBytes + size_t(c) * bits / 8;
            // 8-bit samples are unsigned around 128 (0 gives -1, 128 gives 0); 16-bit ones are
            // signed (-32768 gives -1).
            sum += bits == 8 ? (float(uint8_t(data[at])) - 128.0f) / 128.0f : float(int16_t(U16(data, at))) / 32768.0f;
        }
        samples[f] = sum / float(channels);
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), static_cast<int>(rate));
}

} // namespace Engine
