#include "platform/math/Quaternion.h"

#include <cmath>

namespace Engine {

namespace {

// Angle in degrees brought into [0, 360). Done in double so that a hair below zero does not round up
// to 360.0f; whatever still lands on 360 after the float cast is 0.
float Wrap360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    const float f = static_cast<float>(r + 0.0);   // + 0.0 turns -0 into +0
    return f >= 360.0f ? 0.0f : f;
}

// Rotation matrix with columns right, up and forward (each unit, mutually perpendicular) to a quaternion.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four candidates to keep the square root well away from zero.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Sum(const Quaternion& a, const Quaternion& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    // qy · qx · qz multiplied out.
    return {sx * cy * cz + cx * sy * sz,
            cx * sy * cz - sx * cy * sz,
            cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz};
}

Vector3 Quaternion::eulerAngles() const {
    // Work in double on the normalised quaternion: near pitch ±90 the split between yaw and roll is
    // ill-conditioned, and float rounding here would show up as degrees of error.
    double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n < 1e-30) return Vector3::zero;
    qx /= n; qy /= n; qz /= n; qw /= n;

    // Entries of R = Ry · Rx · Rz, which reads
    //   m12 = -sin x,  m02 = sin y cos x,  m22 = cos y cos x,  m10 = cos x sin z,  m11 = cos x cos z.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: R depends on y ∓ z only; with z = 0, m00 = cos y and m20 = -sin y.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    return {Wrap360(ex * toDeg), Wrap360(ey * toDeg), Wrap360(ez * toDeg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (s < 1e-7f) {
        angle = 0.0f;
        axis = Vector3::right;
        return;
    }
    angle = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity;
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(upwards, f);
    const float rLen = r.magnitude();
    if (rLen <= 1e-6f * upwards.magnitude() || rLen < 1e-12f) return FromToRotation(Vector3::forward, f);
    r = r / rLen;
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    const float d = Vector3::Dot(a, b);
    if (d < -1.0f + 1e-6f) {
        // Opposite: any axis perpendicular to `from` will do; prefer one that keeps "up" meaningful.
        Vector3 axis = Vector3::Cross(Vector3::up, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::right, a);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (a × b, 1 + a · b) normalised is the turn by the angle between them.
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n < 1e-30f) return identity;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < 1e-15f) return identity;
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Relative turn r = conj(a) · b; its angle is 2 · atan2(|r.xyz|, |r.w|), which is accurate for
    // small angles (unlike acos of the dot) and does not care whether a and b are exactly unit.
    const Quaternion r = Quaternion(-a.x, -a.y, -a.z, a.w) * b;
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::fabs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sb = Dot(a, b) < 0.0f ? -t : t;
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, sb)));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double d = Dot(a, b);
    double sign = 1.0;
    if (d < 0.0) {
        d = -d;
        sign = -1.0;
    }
    double wa, wb;
    if (d > 0.9999) {
        // Nearly the same rotation: sin θ → 0, and the straight line is as good as the arc.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(d);
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    wb *= sign;
    return Normalize({static_cast<float>(a.x * wa + b.x * wb), static_cast<float>(a.y * wa + b.y * wb),
                      static_cast<float>(a.z * wa + b.z * wb), static_cast<float>(a.w * wa + b.w * wb)});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

} // namespace Engine
