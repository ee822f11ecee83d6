#pragma once
// What a test reads of a file the game wrote: its text, and its permission bits (of the link
// itself, for a link).

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Engine::Testing {

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline mode_t Mode(const std::filesystem::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

} // namespace Engine::Testing
