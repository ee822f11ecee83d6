/*
 * Does plain value arithmetic on four floats, with w treated as an ordinary component by the
 * operators, Dot and the length. Indexing goes through one checked accessor, which the const
 * overload reuses. Equality is built on subtraction and squared length, so it tests the distance
 * between two vectors, not each component in turn.
 */
#pragma once
// 4D vector in 32-bit floats: homogeneous points and matrix columns.

#include "platform/math/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // A point (w = 1) or a direction (w = 0).
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    // Only declared here, because Vector4 is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector4 zero;
    static const Vector4 one;

    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        // A bad index is reported first; if that call returns, the caller gets w.
        if (i != 3) Detail::ReportBadComponentIndex("Vector4", i);
        return w;
    }
    float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    // w counts too: the point (3, 4, 0, 1) gives 26, not 25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator*(const Vector4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator*(float s, const Vector4& a) { return a * s; }
    friend constexpr Vector4 operator/(const Vector4& a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
    // Approximate, like Vector3.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) { return (a - b).sqrMagnitude() < 1e-10f; }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // With a.x = 2, b.x = 6 and t = 0.25, x becomes 2 + 4 * 0.25 = 3.
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return a + (b - a) * Mathf::Clamp01(t);
    }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace Engine
