#pragma once
// A small, stable hash of two numbers to 0..1, for colour jitter and shapes made in code. The game's
// seeded random generator is left alone, so the art is the same in every run whatever the seed.

#include <cstdint>

namespace Art {

inline float Hash01(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0xC2B2AE3Du;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

} // namespace Art
