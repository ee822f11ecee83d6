/*
 * Reads a file or stream into a string up to a byte limit and words the refusal when that fails.
 * ReadTextFile sorts out missing paths and folders, then leaves the reading and the limit to
 * ReadTextStream.
 */
#include "platform/runtime/TextFile.h"

#include <fmt/format.h>

#include <fstream>
#include <istream>

namespace Engine {

std::string SizeInWords(size_t bytes) {
    constexpr size_t kMB = size_t{1} << 20, kKB = size_t{1} << 10;
    // Only exact multiples get the larger unit, so no limit is rounded: 4194304 gives "4 MB",
    // 1572864 gives "1536 KB" and 1500 gives "1500 bytes".
    if (bytes >= kMB && bytes % kMB == 0) return fmt::format("{} MB", bytes / kMB);
    if (bytes >= kKB && bytes % kKB == 0) return fmt::format("{} KB", bytes / kKB);
    return fmt::format("{} bytes", bytes);
}

bool ReadTextStream(std::istream& in, size_t maxBytes, std::string& text, std::string& error) {
    text.clear();
    char buffer[64 * 1024];
    // One byte past the limit tells a file of exactly the limit from a longer one.
    while (in && text.size() <= maxBytes) {
        const size_t want = std::min(sizeof buffer, maxBytes + 1 - text.size());
        in.read(buffer, static_cast<std::streamsize>(want));
        // The last read usually comes up short, so gcount, not the size asked for, tells how much
        // of the buffer is valid.
        text.append(buffer, static_cast<size_t>(in.gcount()));
    }
    if (text.size() > maxBytes) {
        text.clear();
        error = fmt::format("is over the {} limit", SizeInWords(maxBytes));
        return false;
    }
    // Reaching the end sets the eof and fail bits too; only the bad bit means that reading itself
    // broke.
    if (in.bad()) {
        text.clear();
        error = "cannot be read";
        return false;
    }
    return true;
}

bool ReadTextFile(const std::filesystem::path& file, size_t maxBytes, std::string& text, std::string& error) {
    text.clear();
    std::error_code code;
    // The error_code overload does not throw; a status that cannot be had falls through to the
    // open below.
    const auto status = std::filesystem::status(file, code);
    if (status.type() == std::filesystem::file_type::not_found) {
        error = "does not exist";
        return false;
    }
    // A folder opens as a file here and reads as nothing: say what it is instead.
    if (status.type() == std::filesystem::file_type::directory) {
        error = "is a folder, not a file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    return ReadTextStream(in, maxBytes, text, error);
}

} // namespace Engine
