#pragma once
// 3D vector in 32-bit floats. World space is left-handed: +X right, +Y up, +Z forward.

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    // z = 0.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i != 2) Detail::ReportBadComponentIndex("Vector3", i);
        return z;
    }
    float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    float magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; zero for a vector shorter than 1e-5.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(const Vector3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // Approximate: equal when the squared distance is below 1e-10.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(right, up) = forward: the usual component formula, read in a left-handed frame.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Steps toward `target` by at most `maxDistanceDelta`, never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        const Vector3 d = target - current;
        const float sq = d.sqrMagnitude();
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + d / Mathf::Sqrt(sq) * maxDistanceDelta;
    }
    // Shortened to `maxLength` when longer, else unchanged.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
        return v;
    }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero. Uses atan2 of |cross| and dot,
    // which stays accurate for nearly parallel vectors where acos of the dot loses digits.
    static float Angle(const Vector3& from, const Vector3& to) {
        if (from.sqrMagnitude() * to.sqrMagnitude() < 1e-30f) return 0.0f;
        return Mathf::Atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
    }
    // Angle from `from` to `to`, positive when the turn is clockwise seen from the tip of `axis`, which is
    // the left-handed positive sense: SignedAngle(forward, right, up) = +90, a right turn seen from above.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Component of `v` along `onNormal` (which need not be unit); zero for a zero normal.
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sq = onNormal.sqrMagnitude();
        if (sq < 1e-30f) return {};
        return onNormal * (Dot(v, onNormal) / sq);
    }
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        return v - Project(v, planeNormal);
    }
    // Mirror of `direction` in the plane with unit normal `normal`.
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

} // namespace Engine
