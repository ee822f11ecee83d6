/*
 * Packs a block of bytes into a zlib stream and unpacks it again, each in a single call. The
 * stream does not record the raw length, so the caller must keep it and pass it back when
 * inflating.
 */
#include "platform/storage/Deflate.h"

#include <stdexcept>
#include <zlib.h>

namespace Engine {

std::string DeflateBytes(std::string_view raw) {
    // compressBound gives the worst-case length; compress2 then overwrites it with the real one,
    // to which the string is cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    const int status = compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                                 static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    if (status != Z_OK) throw std::runtime_error("zlib could not deflate " + std::to_string(raw.size()) + " bytes (status " + std::to_string(status) + ")");
    packed.resize(size);
    return packed;
}

std::optional<std::string> InflateBytes(std::string_view packed, size_t size) {
    std::string raw(size, '\0');
    uLongf got = static_cast<uLongf>(size);
    uLong read = static_cast<uLong>(packed.size());
    // Data that would make more than `size` bytes fails with Z_BUF_ERROR; trailing bytes show in `read`.
    const int status = uncompress2(reinterpret_cast<Bytef*>(raw.data()), &got, reinterpret_cast<const Bytef*>(packed.data()), &read);
    // Data that unpacks to too few bytes still ends with Z_OK, so the length is compared too: 90
    // bytes where 100 were asked for gives nullopt.
    if (status != Z_OK || got != size || read != packed.size()) return std::nullopt;
    return raw;
}

} // namespace Engine
