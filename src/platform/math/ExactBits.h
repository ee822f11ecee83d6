#pragma once

#include <cstring>
#include <type_traits>

namespace Engine {

// The same bits seen as another type of the same size (what std::bit_cast does; the browser
// build's standard library does not have it yet).
template <typename To, typename From>
To ExactBits(const From& from) {
    static_assert(sizeof(To) == sizeof(From), "the two types must have the same size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

} // namespace Engine
