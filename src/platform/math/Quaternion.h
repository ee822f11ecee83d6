#pragma once
// Rotations as unit quaternions, angles in degrees.
//
// Frame: left-handed, +X right, +Y up, +Z forward. (x, y, z) = axis · sin(θ/2), w = cos(θ/2), and a
// positive angle turns clockwise seen from the tip of the axis: AngleAxis(90, up) takes forward to right,
// AngleAxis(90, right) takes forward to down (nose down), AngleAxis(90, forward) takes right to up.
//
// Euler(x, y, z) = Ry(y) · Rx(x) · Rz(z): z (roll) about forward first, then x (pitch) about right, then
// y (yaw) about up, all about fixed axes. `a * b` applies b first, then a; `q * v` rotates v.

#include "platform/math/Vector3.h"

namespace Engine {

struct Quaternion {
    // A default-made rotation is the identity rather than the all-zero quaternion, so an unset
    // rotation field still means "no rotation".
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        if (i != 3) Detail::ReportBadComponentIndex("Quaternion", i);
        return w;
    }
    float operator[](int i) const { return const_cast<Quaternion&>(*this)[i]; }

    // Euler angles (x, y, z) of this rotation, each in [0, 360), such that Euler(result) == *this.
    // At pitch ±90 (gimbal lock) roll and yaw turn about the same axis; the whole turn is then
    // reported as yaw and z is 0.
    Vector3 eulerAngles() const;
    Quaternion normalized() const { return Normalize(*this); }
    // Angle in degrees [0, 360) and unit axis; the identity gives 0 about +X.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // --- construction -------------------------------------------------------------------------
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // `angle` degrees about `axis` (normalised here); a zero axis gives the identity.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // The rotation whose forward (+Z) points along `forward` and whose up (+Y) lies in the plane of
    // `forward` and `upwards`, on the side of `upwards`. A zero `forward` gives the identity; a
    // `forward` parallel to `upwards` gives the shortest turn from +Z onto `forward`.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    // Shortest turn taking the direction `from` onto the direction `to`. A zero vector gives the
    // identity; opposite vectors give a half turn about an axis perpendicular to `from`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // --- algebra ------------------------------------------------------------------------------
    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Unit quaternion in the same direction; the identity for a (near) zero quaternion.
    static Quaternion Normalize(const Quaternion& q);
    // Angle in degrees [0, 180] of the turn from a to b.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // --- interpolation ------------------------------------------------------------------------
    // Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Constant-rate interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns `from` toward `to` by at most `maxDegreesDelta`, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Composition: b first, then a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v (q · v · q⁻¹ for a unit q).
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    // The same rotation: q and -q compare equal (|dot| > 1 - 1e-6).
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        const float d = Dot(a, b);
        return (d < 0.0f ? -d : d) > 1.0f - 1e-6f;
    }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace Engine
