#pragma once
// Reading a whole file (or stream) into memory, bounded: a data file or a script has a size it
// cannot sensibly pass, and `/dev/zero` or a mistyped path to a disk image must get a clear refusal,
// not a read until memory runs out.

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace Engine {

// The whole of `file` into `text`, at most `maxBytes` of it. False, with `error` one of "does not
// exist", "is a folder, not a file", "cannot be read" or "is over the N MB limit", when it cannot
// be had; `text` is then left empty.
bool ReadTextFile(const std::filesystem::path& file, size_t maxBytes, std::string& text, std::string& error);
// The same for an open stream (standard input), read to its end.
bool ReadTextStream(std::istream& in, size_t maxBytes, std::string& text, std::string& error);

// "4 MB": a limit in the words of a refusal.
std::string SizeInWords(size_t bytes);

} // namespace Engine
