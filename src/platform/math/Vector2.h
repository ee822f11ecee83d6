/*
 * Value type whose operations return new vectors, apart from the compound assignments, Normalize
 * and the writable index operator, which change it in place. Length-based helpers build on
 * sqrMagnitude and take a square root only when a real length is needed. The clamped and unsigned
 * variants delegate to their general forms: Lerp to LerpUnclamped, Angle to SignedAngle. Equality
 * has a tolerance, so it is not transitive and does not suit hashing or exact change detection.
 */
#pragma once
// 2D vector in 32-bit floats: screen positions in pixels, touch deltas, UI sizes, stick axes.

#include "platform/math/Mathf.h"

namespace Engine {

// A declaration is enough for the reference parameter below, and it avoids a cycle, since
// Vector3.h includes this header.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z. Defined in Vector3.h.
    constexpr explicit Vector2(const Vector3& v);

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    float& operator[](int i) {
        if (i == 0) return x;
        // Index 1 passes silently; if the report returns, a bad index ends up at y.
        if (i != 1) Detail::ReportBadComponentIndex("Vector2", i);
        return y;
    }
    float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    float magnitude() const { return Mathf::Sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction; zero for a vector shorter than 1e-5.
    Vector2 normalized() const {
        const float m = magnitude();
        // (3, 4) has m = 5 and gives (0.6, 0.8). The threshold also keeps a zero vector from
        // dividing by zero.
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Approximate: equal when the squared distance is below 1e-10.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 d = target - current;
        const float sq = d.sqrMagnitude();
        // The zero test guards the division below. The sign test is needed because squaring would
        // hide a negative delta, which moves away from the target: from (0, 0) toward (3, 4), a
        // delta of 2 gives (1.2, 1.6) and -2 gives (-1.2, -1.6).
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + d / Mathf::Sqrt(sq) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
        return v;
    }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to) {
        if (from.sqrMagnitude() * to.sqrMagnitude() < 1e-30f) return 0.0f;
        return Mathf::Abs(SignedAngle(from, to));
    }
    // Degrees, positive counter-clockwise (from +x toward +y).
    static float SignedAngle(Vector2 from, Vector2 to) {
        if (from.sqrMagnitude() * to.sqrMagnitude() < 1e-30f) return 0.0f;
        // The cross and dot products both carry the product of the two lengths, which cancels in
        // atan2, so neither input needs normalising: (1, 0) to (0, 2) is atan2(2, 0), or +90.
        return Mathf::Atan2(from.x * to.y - from.y * to.x, Dot(from, to)) * Mathf::Rad2Deg;
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // `normal` must be unit length, or the result is scaled wrongly. (1, -1) against (0, 1) has
    // dot -1 and becomes (1, 1).
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
};

// Defined after the class because a constexpr object needs a complete type; inline lets many
// source files include the header.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

} // namespace Engine
