#pragma once
// Scalar math in 32-bit floats. Angles are in degrees wherever a name does not say radians
// (Sin, Cos, Tan, Asin, Acos and Atan2 work in radians, like the C library).
//
// Integer overloads of Clamp, Min, Max and Abs are picked only when every argument is of one integer
// type; any mix with a float goes to the float version, so Clamp(speed, 0, 1) clamps a float.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (a denormal): "x > Epsilon" means "x is positive".
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

// --- plain functions --------------------------------------------------------------------------

inline float Sqrt(float f) { return std::sqrt(f); }
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Tan(float radians) { return std::tan(radians); }
inline float Asin(float f) { return std::asin(f); }
inline float Acos(float f) { return std::acos(f); }
inline float Atan(float f) { return std::atan(f); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Pow(float f, float p) { return std::pow(f, p); }
inline float Exp(float f) { return std::exp(f); }
inline float Log(float f) { return std::log(f); }
inline float Log10(float f) { return std::log10(f); }
inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }
// Halves go to the even neighbour: Round(2.5) = 2, Round(3.5) = 4.
inline float Round(float f) { return std::nearbyint(f); }
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
inline int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }

constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
template <std::integral T> constexpr T Abs(T v) { return v < 0 ? static_cast<T>(-v) : v; }

constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
template <std::integral T> constexpr T Min(T a, T b) { return a < b ? a : b; }
template <std::integral T> constexpr T Max(T a, T b) { return a > b ? a : b; }

// 1 for zero and positive numbers, -1 for negative ones.
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
template <std::integral T> constexpr T Clamp(T value, T min, T max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// a + (b - a) * clamp(t, 0, 1).
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
// Hermite ease between `from` and `to` for t in [0, 1].
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Steps `current` toward `target` by at most `maxDelta`, never past it. A negative `maxDelta` moves away.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Float tolerance comparison scaled to the operands' size.
constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// t wrapped into [0, length]; negative t wraps from the top (Repeat(-1, 360) = 359).
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// t bounced between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// Shortest signed difference from `current` to `target`, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Angle lerp that takes the short way round 360, t clamped.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Critically damped spring toward `target`; `velocity` carries the state between calls.
// Time arguments are in seconds; the result never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);

inline bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

} // namespace Engine::Mathf

namespace Engine::Detail {
// Out-of-range component index on a vector or quaternion: logs a line; the caller then falls back to
// the last component.
void ReportBadComponentIndex(const char* type, int index);
} // namespace Engine::Detail
