/*
 * Builds transform and projection matrices and multiplies, inverts and applies them. A
 * default-constructed matrix is the identity, so the simple builders write just the entries that
 * differ, while Perspective starts from zero. Rotate and LookAt both go through TRS, which holds
 * the one quaternion-to-matrix conversion. The determinant and the inverse share one set of 2x2
 * minors, worked out in double and narrowed to float at the end.
 */
#include "platform/math/Matrix4x4.h"

#include "platform/runtime/Debug.h"

#include <cmath>

namespace Engine {

void Matrix4x4::SetColumn(int col, const Vector4& v) {
    m[col * 4] = v.x;
    m[col * 4 + 1] = v.y;
    m[col * 4 + 2] = v.z;
    m[col * 4 + 3] = v.w;
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
    // A row's elements lie four floats apart: row 1 is m[1], m[5], m[9], m[13].
    m[row] = v.x;
    m[4 + row] = v.y;
    m[8 + row] = v.z;
    m[12 + row] = v.w;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4(p, 1.0f);
    // A w of 0 has no finite image, so the result is the zero vector instead of infinities. With a
    // Perspective matrix this happens for points at view depth 0.
    const float invW = r.w != 0.0f ? 1.0f / r.w : 0.0f;
    return {r.x * invW, r.y * invW, r.z * invW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Surface normals under uneven scale need the inverse transpose instead, or they stop being
// perpendicular to the surface.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r = Matrix4x4::zero;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            // Row of `a` times column of `b`, which is what makes `b` act first on a column
            // vector.
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, col);
            r(row, col) = s;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int col = 0; col < 4; ++col) {
        // The tolerance applies to each column separately, so small differences in several columns
        // do not add up.
        if (!(a.GetColumn(col) == b.GetColumn(col))) return false;
    }
    return true;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 r;
    r.m[12] = v.x;
    r.m[13] = v.y;
    r.m[14] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero, q, Vector3::one); }

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 r;
    r.m[0] = v.x;
    r.m[5] = v.y;
    r.m[10] = v.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The formulas below hold for unit quaternions only. A quarter turn about Y is (0, 0.707, 0,
    // 0.707), giving yy = wy = 0.5, so m[0] = 0, m[2] = -1 and m[8] = 1: +Z turns to +X. Left as
    // (0, 1, 0, 1), m[0] would come out as -1.
    const Quaternion q = Quaternion::Normalize(rotation);
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // Columns are the rotated, scaled axes.
    r.m[0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    r.m[1] = 2.0f * (xy + wz) * scale.x;
    r.m[2] = 2.0f * (xz - wy) * scale.x;
    r.m[3] = 0.0f;
    r.m[4] = 2.0f * (xy - wz) * scale.y;
    r.m[5] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r.m[6] = 2.0f * (yz + wx) * scale.y;
    r.m[7] = 0.0f;
    r.m[8] = 2.0f * (xz + wy) * scale.z;
    r.m[9] = 2.0f * (yz - wx) * scale.z;
    r.m[10] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    r.m[11] = 0.0f;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    // With the bottom row at 0, 0, 0, 1 the resulting w is 1 for points, which is why
    // MultiplyPoint3x4 can skip it.
    r.m[15] = 1.0f;
    return r;
}

namespace {
// The 2x2 minors of the top two rows (s) and the bottom two rows (c) that both the determinant and
// the adjugate are built from.
struct Minors {
    // Indices 0 to 5 stand for the column pairs 01, 02, 03, 12, 13, 23, in both sets.
    double s0, s1, s2, s3, s4, s5;
    double c0, c1, c2, c3, c4, c5;
    // Each term joins a pair of columns on top with the two remaining columns below, hence indices
    // that add up to 5. For Scale(2, 3, 4) only s0 * c5 = 6 * 4 = 24 is left.
    double Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

Minors MinorsOf(const Matrix4x4& a) {
    // Widened before multiplying: the product of two floats is exact in a double, which limits the
    // loss when nearly equal products are subtracted.
    auto e = [&](int r, int c) { return static_cast<double>(a(r, c)); };
    Minors n{};
    n.s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    n.s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    n.s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    n.s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    n.s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    n.s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    n.c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    n.c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    n.c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    n.c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    n.c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    n.c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return n;
}
} // namespace

// Can round to 0 as a float for a tiny scale that Inverse, which tests the double, still inverts.
float Matrix4x4::determinant() const { return static_cast<float>(MinorsOf(*this).Determinant()); }

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& a) {
    const Minors n = MinorsOf(a);
    const double det = n.Determinant();
    // The test is for exactly 0, so a nearly singular matrix passes and yields very large entries.
    // A non-finite determinant comes from an infinite or NaN element.
    if (det == 0.0 || !std::isfinite(det)) return zero;
    const double k = 1.0 / det;
    auto e = [&](int r, int c) { return static_cast<double>(a(r, c)); };
    Matrix4x4 r;
    // Takes an entry of the adjugate and divides by the determinant. For Scale(2, 3, 4), entry (0,
    // 0) is 3 * 4 = 12, and 12 / 24 = 0.5.
    auto set = [&](int row, int col, double v) { r(row, col) = static_cast<float>(v * k); };
    set(0, 0, e(1, 1) * n.c5 - e(1, 2) * n.c4 + e(1, 3) * n.c3);
    set(0, 1, -e(0, 1) * n.c5 + e(0, 2) * n.c4 - e(0, 3) * n.c3);
    set(0, 2, e(3, 1) * n.s5 - e(3, 2) * n.s4 + e(3, 3) * n.s3);
    set(0, 3, -e(2, 1) * n.s5 + e(2, 2) * n.s4 - e(2, 3) * n.s3);
    set(1, 0, -e(1, 0) * n.c5 + e(1, 2) * n.c2 - e(1, 3) * n.c1);
    set(1, 1, e(0, 0) * n.c5 - e(0, 2) * n.c2 + e(0, 3) * n.c1);
    set(1, 2, -e(3, 0) * n.s5 + e(3, 2) * n.s2 - e(3, 3) * n.s1);
    set(1, 3, e(2, 0) * n.s5 - e(2, 2) * n.s2 + e(2, 3) * n.s1);
    set(2, 0, e(1, 0) * n.c4 - e(1, 1) * n.c2 + e(1, 3) * n.c0);
    set(2, 1, -e(0, 0) * n.c4 + e(0, 1) * n.c2 - e(0, 3) * n.c0);
    set(2, 2, e(3, 0) * n.s4 - e(3, 1) * n.s2 + e(3, 3) * n.s0);
    set(2, 3, -e(2, 0) * n.s4 + e(2, 1) * n.s2 - e(2, 3) * n.s0);
    set(3, 0, -e(1, 0) * n.c3 + e(1, 1) * n.c1 - e(1, 2) * n.c0);
    set(3, 1, e(0, 0) * n.c3 - e(0, 1) * n.c1 + e(0, 2) * n.c0);
    set(3, 2, -e(3, 0) * n.s3 + e(3, 1) * n.s1 - e(3, 2) * n.s0);
    set(3, 3, e(2, 0) * n.s3 - e(2, 1) * n.s1 + e(2, 2) * n.s0);
    return r;
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& a) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r(row, col) = a(col, row);
    }
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // Half the angle, since the view spans equally above and below the axis: 90 degrees gives tan
    // 45 = 1, so f = 1.
    const float tanHalf = std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    if (zNear == zFar || aspect == 0.0f || tanHalf == 0.0f || !std::isfinite(tanHalf)) {
        Debug::LogError(fmt::format("Perspective: unusable fov {} / aspect {} / clip planes {}..{}; using identity",
                                    fovDegrees, aspect, zNear, zFar));
        return identity;
    }
    const float f = 1.0f / tanHalf;
    Matrix4x4 r = zero;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // z_ndc = (A·z + B) / z with A, B chosen so z = near gives -1 and z = far gives +1.
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    // With near 1 and far 3, A = 2 and B = -3: z = 1 gives -1, z = 3 gives 1, but z = 2 gives 0.5,
    // so depth precision gathers near the camera.
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    // Copies view z into w for the later divide. It is +1 because the camera looks down +Z; a
    // camera looking down -Z would need -1.
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Only equal bounds are refused, as they would divide by zero; swapped bounds pass and mirror
    // that axis.
    if (left == right || bottom == top || zNear == zFar) {
        Debug::LogError("Ortho: empty view box; using identity");
        return identity;
    }
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    // Moves the box's centre to 0. For left 0 and right 800 the scale is 0.0025 and the offset -1,
    // so x = 400 lands on 0 and x = 800 on 1.
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

} // namespace Engine
