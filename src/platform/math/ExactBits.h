#pragma once
// The bits of one value read as another type of the same size, exactly (NaNs and signed zeros
// included): what std::bit_cast does, for standard libraries that do not have it yet.

#include <cstring>
#include <type_traits>

template <class To, class From>
To ExactBits(const From& from) {
    static_assert(sizeof(To) == sizeof(From), "ExactBits reads a value as a type of the same size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}
