/*
 * Prints vectors, quaternions and colours readably in GoogleTest output, and compares vectors and
 * rotations within a tolerance. The PrintTo overloads live in the namespace of the types because
 * GoogleTest finds them by argument-dependent lookup; the checks below reach them through
 * PrintToString. Each check returns an AssertionResult that carries the printed values and the
 * measured error, so it is meant to be wrapped in EXPECT_TRUE or ASSERT_TRUE.
 */
#pragma once
// Tolerance checks and printers for the math types, so a failing expectation shows the values.

#include "platform/math/MathTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace Engine {
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) { *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
} // namespace Engine

namespace MathTesting {

using namespace Engine;

// Compares by straight-line distance, not per component: errors of 0.8e-5 on two axes add up to
// 1.13e-5 and fail the default tolerance. A NaN distance fails too, since the comparison is false.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    const float d = (actual - expected).magnitude();
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is " << d << " away from "
                                         << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tolerance = 1e-5f) {
    return Near(Vector3(actual), Vector3(expected), tolerance);
}

// Same rotation within `degrees` (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float degrees = 1e-3f) {
    // Computed here in double rather than with Quaternion::Angle, which is itself under test.
    const double dot = double(actual.x) * expected.x + double(actual.y) * expected.y +
                       double(actual.z) * expected.z + double(actual.w) * expected.w;
    // Dividing by both lengths makes the result depend on direction alone; IsUnit checks length
    // separately.
    const double norms = std::sqrt((double(actual.x) * actual.x + double(actual.y) * actual.y +
                                    double(actual.z) * actual.z + double(actual.w) * actual.w) *
                                   (double(expected.x) * expected.x + double(expected.y) * expected.y +
                                    double(expected.z) * expected.z + double(expected.w) * expected.w));
    // The clamp keeps rounding above 1 from turning acos into NaN. A zero quaternion gets c = 0,
    // which reads as 180 degrees.
    const double c = norms > 0.0 ? std::fmin(1.0, std::fabs(dot) / norms) : 0.0;
    // The dot product is the cosine of half the angle, hence the factor 2: c = 0.7071 gives 90
    // degrees.
    const double angle = 2.0 * std::acos(c) * 180.0 / 3.14159265358979323846;
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is " << angle << " degrees from "
                                         << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult IsUnit(const Quaternion& q, float tolerance = 1e-5f) {
    const float n = std::sqrt(Quaternion::Dot(q, q));
    if (std::fabs(n - 1.0f) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(q) << " has norm " << n;
}

} // namespace MathTesting
