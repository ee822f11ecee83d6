#include "platform/math/Random.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t Rotl(uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }

} // namespace

void RandomGenerator::Seed(uint64_t seed) {
    // SplitMix64 spreads any seed, 0 included, over the 256-bit state; it cannot come out all zero.
    uint64_t x = seed;
    for (uint64_t& word : _state) word = SplitMix64(x);
}

uint64_t RandomGenerator::NextU64() {
    const uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

int RandomGenerator::Range(int a, int b) {
    if (b <= a) return a;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // Multiply-and-shift with rejection of the few low products that would favour some results
    // (Lemire's method): exactly uniform over the span, usually one draw.
    uint64_t product = static_cast<uint64_t>(NextU32()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextU32()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(product >> 32));
}

float RandomGenerator::UnitFromRaw24(uint32_t raw) {
    // 2^24 - 1 and every 24-bit integer are exact floats, so raw 0 gives 0 and MaxRaw24 gives 1 exactly.
    return static_cast<float>(raw & MaxRaw24) / static_cast<float>(MaxRaw24);
}

float RandomGenerator::RangeFromRaw24(float a, float b, uint32_t raw) {
    // std::lerp is exact at t = 0 and t = 1 and stays between a and b, where a + (b - a) · t can
    // miss b by a rounding step.
    return std::lerp(a, b, UnitFromRaw24(raw));
}

Quaternion RandomGenerator::RotationUniform() {
    // Shoemake's subgroup algorithm: uniform over the rotation group, not merely over Euler angles.
    constexpr float twoPi = 2.0f * Mathf::PI;
    const float u1 = Value();
    const float u2 = Value();
    const float u3 = Value();
    const float r1 = std::sqrt(1.0f - u1);
    const float r2 = std::sqrt(u1);
    return Quaternion::Normalize({r1 * std::sin(twoPi * u2), r1 * std::cos(twoPi * u2),
                                  r2 * std::sin(twoPi * u3), r2 * std::cos(twoPi * u3)});
}

Vector3 RandomGenerator::InsideUnitSphere() {
    // Rejection from the cube: about half of the draws land inside the ball.
    for (;;) {
        const Vector3 v(2.0f * Value() - 1.0f, 2.0f * Value() - 1.0f, 2.0f * Value() - 1.0f);
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        const Vector3 v(2.0f * Value() - 1.0f, 2.0f * Value() - 1.0f, 2.0f * Value() - 1.0f);
        const float sq = v.sqrMagnitude();
        // Points too near the centre have no reliable direction.
        if (sq > 1e-6f && sq <= 1.0f) return v / std::sqrt(sq);
    }
}

Vector2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        const Vector2 v(2.0f * Value() - 1.0f, 2.0f * Value() - 1.0f);
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

void Random::Bind(RandomGenerator* generator) { _bound = generator; }

RandomGenerator& Random::Current() {
    static RandomGenerator fallback(0);
    return _bound ? *_bound : fallback;
}

} // namespace Engine
