#pragma once
// zlib's deflate over a block of bytes held in memory, and back: what the replays store their input in.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

std::string DeflateBytes(std::string_view raw);
// The bytes `packed` was made from, when it is whole deflate data of exactly `size` bytes; nothing
// otherwise (cut short, edited, or not deflate data at all).
std::optional<std::string> InflateBytes(std::string_view packed, size_t size);

} // namespace Engine
