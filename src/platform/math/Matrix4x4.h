#pragma once
// 4x4 float matrix for transforms and cameras, column-major: element (row, col) is m[col * 4 + row], so
// the sixteen floats can go to OpenGL as they are. Matrices act on column vectors: M · v, and
// (A * B) applies B first, then A.
//
// Camera convention: view space is left-handed like the world (+X right, +Y up, the camera looking
// down +Z), so a camera's view matrix is simply Inverse(TRS(position, rotation, one)) with no axis flip.
// Perspective() and Ortho() map that space to OpenGL clip space: NDC x, y in [-1, 1], the near plane
// to NDC z = -1 and the far plane to +1, clip w = view-space depth z.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};   // identity

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    float& operator[](int index) { return m[index]; }
    float operator[](int index) const { return m[index]; }

    Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    void SetColumn(int col, const Vector4& v);
    void SetRow(int row, const Vector4& v);
    // Translation part (column 3).
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    float determinant() const;
    Matrix4x4 inverse() const { return Inverse(*this); }
    Matrix4x4 transpose() const { return Transpose(*this); }

    // Full projective transform: divides by the resulting w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform of a point (ignores the bottom row): faster, for TRS matrices.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Rotation and scale only, no translation: for directions.
    Vector3 MultiplyVector(const Vector3& v) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
    // Approximate, column by column like Vector4.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);

    // Translation · rotation · scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // The zero matrix when `m` is singular.
    static Matrix4x4 Inverse(const Matrix4x4& m);
    static Matrix4x4 Transpose(const Matrix4x4& m);
    // Vertical field of view in degrees; aspect = width / height; clip planes as positive distances
    // along +Z. Nonsense arguments (near == far, zero aspect or field of view) log and give the identity.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // Box [left, right] × [bottom, top] × [zNear, zFar] of view space onto the NDC cube.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix of something at `from` facing `to`, its up toward `up` (not a view matrix:
    // invert it for a camera).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::up);
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

} // namespace Engine
