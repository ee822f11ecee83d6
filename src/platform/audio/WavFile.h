#pragma once
// Reads sound clips from WAV files (RIFF, uncompressed PCM, 8 or 16 bits, mono or stereo, any
// sample rate); stereo is mixed down to mono. A file that cannot be used gives no clip and a reason
// that names the file.

#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class WavFile {
public:
    WavFile() = delete;

    // The clip, named `name`, or nullptr with `error` set.
    static AudioClipRef Load(const std::filesystem::path& path, std::string name, std::string& error);
    // The same from the bytes of a file; `source` names it in the error.
    static AudioClipRef Parse(std::string_view bytes, std::string name, std::string_view source, std::string& error);
};

} // namespace Engine
