/*
 * Checks scalars, vectors, quaternions, matrices, colours and rectangles against values worked out
 * by hand or rebuilt from simpler operations. Many tests run a table of cases through one loop,
 * with SCOPED_TRACE telling which case failed. Together the expected values fix the conventions: X
 * right, Y up, Z forward, angles in degrees, and products whose right-hand factor acts first.
 * Results that went through rounding are compared with a tolerance, and rotations through
 * SameRotation, since a quaternion and its negative turn vectors alike. The tests can run in any
 * order; the one that registers a log sink takes it off again.
 */
#include "platform/math/MathTestHelpers.h"

#include "platform/runtime/Debug.h"

#include <array>
#include <memory>
#include <type_traits>

using namespace Engine;
using MathTesting::IsUnit;
using MathTesting::Near;
using MathTesting::SameRotation;

// --- scalars ----------------------------------------------------------------------------------

TEST(MathScalar, LerpClampsTheFactorAndLerpUnclampedDoesNot) {
    // The unclamped result is 10 + 10 * t, so t = -1 gives 0 and t = 2 gives 30, while the clamped
    // one stops at the ends, 10 and 20.
    struct Case { float t, clamped, unclamped; };
    for (const Case c : {Case{-1.0f, 10.0f, 0.0f}, Case{0.0f, 10.0f, 10.0f}, Case{0.5f, 15.0f, 15.0f},
                         Case{1.0f, 20.0f, 20.0f}, Case{2.0f, 20.0f, 30.0f}}) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, c.t), c.clamped);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, c.t), c.unclamped);
    }
    // The inverse finds the factor: (12.5 - 10) / (20 - 10) = 0.25. A value beyond the range is
    // clamped, and a range of zero width gives 0 instead of dividing zero by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 40.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(MathScalar, MixedArgumentsPickTheFloatOverload) {
    // An int overload would truncate 0.5 to 0; gameplay writes Clamp(x, 0, 1) with a float x.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
    // Integers alone must stay integers, so the result can be used as an index or count without a
    // conversion; one float among the arguments, as in Max below, is enough to make the result a
    // float.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    static_assert(std::is_same_v<decltype(Mathf::Max(2, 0.5f)), float>);
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(MathScalar, AnglesWrapTheShortWayRound) {
    // The delta is target minus current, brought into a half turn either way: 10 - 350 = -340,
    // plus 360, is 20. Whole turns drop out, as with -720 to 90, and an exact half turn reads as
    // +180, not -180.
    struct Case { float current, target, delta; };
    for (const Case c : {Case{350.0f, 10.0f, 20.0f}, Case{10.0f, 350.0f, -20.0f}, Case{0.0f, 180.0f, 180.0f},
                         Case{-720.0f, 90.0f, 90.0f}, Case{45.0f, 45.0f + 360.0f * 3.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
    }
    // The result is not wrapped: it is 350 plus half of the 20-degree delta, so 360 and not 0.
    // Callers that need a value below 360 have to wrap it themselves.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 3.0f), 370.0f, 1e-4f);   // t clamped
    // Unlike std::fmod, which keeps the sign of its first argument, a negative input comes back
    // inside the range: -1 + 360 = 359.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(725.0f, 360.0f), 5.0f);
    // The value climbs to 2 and falls back to 0 with a period of 4. An input of 3 is on the way
    // down, 4 - 3 = 1; 5 is one past a full period and on the way up again, also 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    // The short way from 350 to 10 leads upwards through 360, so a step of 5 gives 355 rather than
    // 345.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

TEST(MathScalar, SignRoundingAndSteps) {
    // Zero counts as positive; the result is 1 or -1 in these cases, so multiplying by the sign of
    // zero does not wipe out a value.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    // Halves round to the even neighbour.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    // The neighbours of -1.5 are -1 and -2, and -2 is the even one.
    EXPECT_EQ(Mathf::RoundToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);   // no overshoot
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // Floats near 1000 are about 0.00006 apart, so these two differ by a couple of steps, which is
    // accepted; a difference of a thousandth at 1 is not.
    EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathScalar, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    // SmoothDamp keeps its speed in velocity, which the caller must hand back unchanged at the
    // next step. The 200 steps cover 4 seconds, over thirteen times the smoothing time of 0.3;
    // highest records an overshoot that the final value would hide.
    float value = 0.0f;
    float velocity = 0.0f;
    float highest = 0.0f;
    for (int step = 0; step < 200; ++step) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 0.02f);
        highest = Mathf::Max(highest, value);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_LE(highest, 10.0f);

    // A speed cap of 5 units/s allows at most 0.1 per 0.02 s step.
    value = 0.0f;
    // The first run's leftover speed must not leak into the capped case, which is meant to start
    // from rest.
    velocity = 0.0f;
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.01f, 0.02f, 5.0f);
    EXPECT_LE(value, 0.1f + 1e-5f);
    // Without this, a call that did not move at all would meet the cap.
    EXPECT_GT(value, 0.0f);
}

// --- vectors ----------------------------------------------------------------------------------

TEST(MathVector, LerpClampsTheFactor) {
    const Vector3 a(1.0f, 2.0f, 3.0f);
    const Vector3 b(3.0f, -2.0f, 7.0f);
    struct Case { float t; Vector3 expected; };
    // The midpoint averages each component: (1 + 3) / 2 = 2, (2 - 2) / 2 = 0, (3 + 7) / 2 = 5.
    // Factors outside 0 to 1 give the nearer end.
    for (const Case& c : {Case{-1.0f, a}, Case{0.0f, a}, Case{0.5f, {2.0f, 0.0f, 5.0f}}, Case{1.0f, b},
                          Case{2.0f, b}}) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(Near(Vector3::Lerp(a, b, c.t), c.expected));
    }
    // Here a + 2 * (b - a) carries on past b: 1 + 4 = 5, 2 - 8 = -6, 3 + 8 = 11.
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2.0f), {5.0f, -6.0f, 11.0f}));
    EXPECT_TRUE(Near(Vector2::Lerp({0.0f, 0.0f}, {4.0f, 2.0f}, 1.5f), {4.0f, 2.0f}));
    EXPECT_TRUE(Near(Vector2::Lerp({0.0f, 0.0f}, {4.0f, 2.0f}, 0.25f), {1.0f, 0.5f}));
}

// The three products are the cyclic ones, so swapped arguments or a wrong sign in a single
// component fails at least one of them.
TEST(MathVector, CrossIsLeftHandedAndAnglesAreAccurate) {
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up));

    EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::back), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle({1.0f, 1.0f, 0.0f}, {5.0f, 0.0f, 0.0f}), 45.0f, 1e-4f);
    // A zero vector has no direction; the answer is exactly 0, where dividing by its length would
    // give NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // Nearly parallel: acos of the dot product would read 0 or twice the angle here.
    const float tiny = 0.01f * Mathf::Deg2Rad;
    EXPECT_NEAR(Vector3::Angle({1.0f, 0.0f, 0.0f}, {std::cos(tiny), std::sin(tiny), 0.0f}), 0.01f, 1e-4f);

    // The sign is taken about the given axis. Forward to right is positive about up, the same
    // sense as a positive yaw; in 2D, right to up is positive.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right, {-1.0f, -1.0f}), 135.0f, 1e-4f);
}

TEST(MathVector, LengthLimitsAndSteps) {
    EXPECT_TRUE(Near(Vector3(3.0f, 4.0f, 0.0f).normalized(), {0.6f, 0.8f, 0.0f}));
    // Too short to carry a usable direction, so the result is zero rather than a unit vector.
    // Callers must expect that normalized() can return a vector of length 0.
    EXPECT_TRUE(Near(Vector3(1e-7f, 0.0f, 0.0f).normalized(), Vector3::zero));

    // The length is 50, so the vector is scaled by 5 / 50 to (0, 3, 4); the shorter one below
    // passes through unchanged.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.0f, 30.0f, 40.0f}, 5.0f), {0.0f, 3.0f, 4.0f}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.0f, 3.0f, 0.0f}, 5.0f), {0.0f, 3.0f, 0.0f}));

    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, {10.0f, 0.0f, 0.0f}, 4.0f), {4.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(Vector3::MoveTowards({9.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 4.0f), {10.0f, 0.0f, 0.0f}));
    // Already at the target: the distance is 0, so a step computed by dividing by it would give
    // NaN.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::one, Vector3::one, 1.0f), Vector3::one));

    // The differences are 3, 4 and 0, which makes the distance 5.
    EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 2.0f, 3.0f}, {4.0f, 6.0f, 3.0f}), 5.0f);
    EXPECT_TRUE(Near(Vector3::Scale({1.0f, 2.0f, 3.0f}, {2.0f, 0.5f, -1.0f}), {2.0f, 1.0f, -3.0f}));
    EXPECT_TRUE(Near(Vector3::Min({1.0f, 5.0f, -2.0f}, {3.0f, 0.0f, -1.0f}), {1.0f, 0.0f, -2.0f}));
    EXPECT_TRUE(Near(Vector3::Max({1.0f, 5.0f, -2.0f}, {3.0f, 0.0f, -1.0f}), {3.0f, 5.0f, -1.0f}));
}

TEST(MathVector, ProjectionsAndReflection) {
    const Vector3 v(2.0f, 3.0f, 4.0f);
    // The dot product 30 is divided by the squared length 100, and 0.3 times the normal gives 3.
    // Leaving out the division would give 300.
    EXPECT_TRUE(Near(Vector3::Project(v, {0.0f, 10.0f, 0.0f}), {0.0f, 3.0f, 0.0f}));   // normal need not be unit
    // A zero normal has a squared length of 0; the result is zero instead of a division by it.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero), Vector3::zero));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up), {2.0f, 0.0f, 4.0f}));
    // The formula is v - 2 * dot(v, n) * n: the dot product is -1, so y becomes -1 + 2 = 1 and x
    // is kept.
    EXPECT_TRUE(Near(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up), {1.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(Near(Vector2::Reflect({1.0f, -1.0f}, Vector2::up), {1.0f, 1.0f}));
}

TEST(MathVector, EqualityIsApproximateAndConversionsKeepXY) {
    // Equality accepts a difference of 1e-6 and refuses 1e-4, so EXPECT_EQ on vectors in these
    // tests is not a bit-for-bit comparison.
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f + 1e-6f, 2.0f, 3.0f));
    EXPECT_NE(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f + 1e-4f, 2.0f, 3.0f));
    EXPECT_EQ(Vector2(1.0f, 2.0f), Vector2(1.0f, 2.0f - 1e-6f));

    const Vector3 lifted(Vector2(1.0f, 2.0f));
    EXPECT_EQ(lifted.z, 0.0f);
    const Vector2 flat(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(Near(flat, {1.0f, 2.0f}));

    Vector3 v(1.0f, 2.0f, 3.0f);
    // The index gives access to the same storage as the named fields, so writing element 1 changes
    // y and leaves its neighbours alone.
    v[1] = 7.0f;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v.y, 7.0f);
    EXPECT_EQ(v[2], 3.0f);
}

// --- quaternions ------------------------------------------------------------------------------

TEST(MathQuaternion, EulerAxesTurnTheWayTheFrameSays) {
    // Each row names an axis and where the turn must carry it. Two images fix a rotation
    // completely, which is why each positive turn has two rows; the text only labels the trace.
    struct Case { Vector3 euler, input, image; const char* what; };
    const std::array cases{
        Case{{0, 90, 0}, Vector3::forward, Vector3::right, "yaw right"},
        Case{{0, 90, 0}, Vector3::right, Vector3::back, "yaw right"},
        Case{{90, 0, 0}, Vector3::forward, Vector3::down, "pitch nose down"},
        Case{{90, 0, 0}, Vector3::up, Vector3::forward, "pitch nose down"},
        Case{{0, 0, 90}, Vector3::right, Vector3::up, "roll right wing up"},
        Case{{0, 0, 90}, Vector3::up, Vector3::left, "roll right wing up"},
        Case{{0, -90, 0}, Vector3::forward, Vector3::left, "yaw left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Quaternion q = Quaternion::Euler(c.euler);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(Near(q * c.input, c.image));
    }
    // The same three turns built from an axis and an angle, which ties the sign of AngleAxis to
    // that of Euler.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 90, 0), Quaternion::AngleAxis(90, Vector3::up)));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(90, 0, 0), Quaternion::AngleAxis(90, Vector3::right)));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 0, 90), Quaternion::AngleAxis(90, Vector3::forward)));
}

TEST(MathQuaternion, EulerAppliesRollThenPitchThenYaw) {
    // Three different non-zero angles, so that exchanging two axes or changing their order cannot
    // give the same result by chance.
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    const Quaternion expected = Quaternion::AngleAxis(40, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                                Quaternion::AngleAxis(50, Vector3::forward);
    EXPECT_TRUE(SameRotation(q, expected));
    // The opposite order is a different rotation, so the check above pins the order.
    const Quaternion reversed = Quaternion::AngleAxis(50, Vector3::forward) *
                                Quaternion::AngleAxis(30, Vector3::right) * Quaternion::AngleAxis(40, Vector3::up);
    EXPECT_FALSE(SameRotation(q, reversed, 1.0f));

    // a * b applies b first.
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::up, yaw * (pitch * Vector3::up)));
    // Pitch takes up to forward, then yaw takes forward to right. Applied the other way round, yaw
    // would leave up alone and pitch would bring it to forward.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::up, Vector3::right));
}

TEST(MathQuaternion, EulerAnglesReadBackInZeroTo360) {
    // With the pitch inside ±90 the same triple comes back, only wrapped: -30 reads 330, 730 reads
    // 10 and -370 reads 350.
    struct Case { Vector3 in, out; };
    const std::array cases{
        Case{{10, 20, 30}, {10, 20, 30}},
        Case{{0, 0, 0}, {0, 0, 0}},
        Case{{-30, -45, -60}, {330, 315, 300}},
        Case{{0, 359.5f, 0}, {0, 359.5f, 0}},
        Case{{45, 720 + 10, -370}, {45, 10, 350}},
        Case{{-89, 170, -170}, {271, 170, 190}},
        Case{{89.5f, 200, 10}, {89.5f, 200, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_TRUE(Near(e, c.out, 2e-3f)) << testing::PrintToString(e);
    }
}

TEST(MathQuaternion, EulerAnglesRoundTripAnyRotation) {
    // Pitch beyond ±90 reads back as another triple of the same rotation; near ±90 yaw and roll share an
    // axis. In every case the triple is in [0, 360) and rebuilds the rotation.
    const std::array inputs{
        Vector3{120, 0, 0},      Vector3{-135, 60, 10},   Vector3{90, 30, 0},      Vector3{90, 30, 20},
        Vector3{-90, 30, 20},    Vector3{89.99f, 10, 70}, Vector3{-89.99f, 250, 5}, Vector3{89.9999f, 45, 45},
        Vector3{-1e-5f, -1e-5f, -1e-5f}, Vector3{180, 180, 180}, Vector3{0, 0, 359.99999f},
    };
    // The tiny negative angles test the upper bound. Floats near 360 are about 0.00003 apart, so
    // -0.00001 + 360 rounds to exactly 360, which lies outside the range; the read-back must still
    // be below it.
    for (const Vector3& in : inputs) {
        SCOPED_TRACE(testing::PrintToString(in));
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 2e-3f)) << testing::PrintToString(e);
    }
    // The fixed seed repeats the same rotations in each run, and ASSERT stops at the first bad one
    // instead of printing up to 2000 failures.
    RandomGenerator random(17);
    for (int i = 0; i < 2000; ++i) {
        const Quaternion q = random.RotationUniform();
        const Vector3 e = q.eulerAngles();
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-3f)) << testing::PrintToString(e);
        ASSERT_TRUE(e.x >= 0 && e.x < 360 && e.y >= 0 && e.y < 360 && e.z >= 0 && e.z < 360)
            << testing::PrintToString(e);
    }
    // At exactly ±90 the roll folds into the yaw and reads back as 0.
    const Vector3 locked = Quaternion::Euler(90, 30, 20).eulerAngles();
    // With the nose at +90, yaw and roll turn about the same line in opposite senses, so only
    // their difference matters: 30 - 20 = 10 remains as the yaw.
    EXPECT_NEAR(locked.x, 90.0f, 1e-3f);
    EXPECT_NEAR(locked.z, 0.0f, 1e-3f);
    EXPECT_NEAR(locked.y, 10.0f, 1e-2f);
}

TEST(MathQuaternion, LookRotationPointsForwardAndKeepsUpUp) {
    for (const Vector3& dir : {Vector3::forward, Vector3::back, Vector3::right, Vector3::left, Vector3::up,
                               Vector3::down}) {
        SCOPED_TRACE(testing::PrintToString(dir));
        const Quaternion q = Quaternion::LookRotation(dir);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(Near(q * Vector3::forward, dir));
        // For the level directions the top must still point straight up. Looking up or down lays
        // it level, so those two are left out here and checked below.
        if (Mathf::Abs(dir.y) < 0.5f) {
            EXPECT_TRUE(Near(q * Vector3::up, Vector3::up));
        }
    }
    // Straight up or down has no roll to choose: the turn is the plain pitch.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down), Quaternion::Euler(90, 0, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::up), Quaternion::Euler(-90, 0, 0)));

    const Vector3 diagonal(1.0f, 2.0f, -3.0f);
    const Quaternion q = Quaternion::LookRotation(diagonal * 7.0f);   // length does not matter
    // The checks below fix the whole frame: the top is perpendicular to both the view direction
    // and the level side axis, which leaves two opposite choices, and up.y > 0 picks the upright
    // one.
    const Vector3 up = q * Vector3::up;
    EXPECT_TRUE(Near(q * Vector3::forward, diagonal.normalized()));
    EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::up, diagonal).normalized()), 0.0f, 1e-5f);
    EXPECT_GT(up.y, 0.0f);
    EXPECT_NEAR(Vector3::Dot(up, diagonal), 0.0f, 1e-5f);
    EXPECT_TRUE(Near(q * Vector3::right, Vector3::Cross(Vector3::up, diagonal).normalized()));

    // A custom up rolls the frame: nose forward, top toward +X.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    EXPECT_TRUE(Near(rolled * Vector3::up, Vector3::right));
    EXPECT_TRUE(Near(rolled * Vector3::forward, Vector3::forward));

    // No direction to look in gives no turn, so an object whose target is at its own position does
    // not get a NaN rotation.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
}

TEST(MathQuaternion, FromToRotationTakesTheShortestTurn) {
    // The opposite pairs are the hard ones: their cross product is zero and any perpendicular axis
    // would serve. So the loop checks where the vector lands and how large the turn is, not a
    // particular quaternion. The last pair differs only in length, which must not cause a turn.
    struct Case { Vector3 from, to; };
    for (const Case& c : {Case{Vector3::forward, Vector3::right}, Case{{1, 2, 3}, {-3, 0.5f, 2}},
                          Case{Vector3::up, Vector3::down}, Case{{0.3f, 0.2f, 0.1f}, {-0.3f, -0.2f, -0.1f}},
                          Case{Vector3::right, Vector3::right * 4.0f}}) {
        SCOPED_TRACE(testing::PrintToString(c.from) + " -> " + testing::PrintToString(c.to));
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
        // Landing on the target is not enough, since an extra spin about it would land there too;
        // the turn must be no larger than the angle between the vectors.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 1e-3f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity));
}

TEST(MathQuaternion, LerpTakesTheShorterArcAndStaysUnit) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 100, 5);
    // The same rotation as b with its four signs flipped. Interpolating without first matching the
    // signs would go the long way round for one of the two.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    for (float t : {-1.0f, 0.0f, 0.3f, 0.5f, 0.9f, 1.0f, 2.0f}) {
        SCOPED_TRACE(t);
        const Quaternion r = Quaternion::Lerp(a, b, t);
        EXPECT_TRUE(IsUnit(r));
        EXPECT_TRUE(SameRotation(r, Quaternion::Lerp(a, negB, t)));
    }
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 2.0f), b));
    // Half-way between no turn and 270 degrees right is 45 degrees left, the short way.
    const Quaternion r = Quaternion::Lerp(Quaternion::identity, Quaternion::AngleAxis(270, Vector3::up), 0.5f);
    EXPECT_TRUE(SameRotation(r, Quaternion::AngleAxis(-45, Vector3::up)));
    // Unclamped, t = 2 carries on past the end about the same axis (not at a constant rate: nlerp).
    const Quaternion past = Quaternion::LerpUnclamped(Quaternion::identity, Quaternion::AngleAxis(60, Vector3::up), 2.0f);
    // At t = 2 the blend of w and y is 2 * (0.866, 0.5) - (1, 0) = (0.732, 1), a turn of about 108
    // degrees once normalised. That is past the 60-degree end but short of 120, hence the loose
    // bound of 100.
    EXPECT_TRUE(IsUnit(past));
    EXPECT_GT(Quaternion::Angle(Quaternion::identity, past), 100.0f);
    // Forward stays level, which shows that the turn is still about the up axis.
    EXPECT_NEAR((past * Vector3::forward).y, 0.0f, 1e-5f);
}

TEST(MathQuaternion, SlerpMovesAtConstantAngularRate) {
    const Quaternion from = Quaternion::identity;
    const Quaternion to = Quaternion::AngleAxis(90, Vector3::up);
    struct Case { float t, degrees; };
    // Normalised lerp would give 20.7 at t = 0.25; slerp gives exactly a quarter of the angle.
    for (const Case c : {Case{0.5f, 45.0f}, Case{0.25f, 22.5f}, Case{0.9f, 81.0f}, Case{-1.0f, 0.0f}, Case{3.0f, 90.0f}}) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, c.t), Quaternion::AngleAxis(c.degrees, Vector3::up)));
    }
    // One and a half times 90 degrees, in the same direction.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(from, to, 1.5f), Quaternion::AngleAxis(135, Vector3::up)));
    // Shorter arc, and nearly equal inputs do not divide by zero.
    const Quaternion negTo(-to.x, -to.y, -to.z, -to.w);
    // Without the sign change the path would be the 270-degree one, and its middle -135 degrees
    // instead of 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, negTo, 0.5f), Quaternion::AngleAxis(45, Vector3::up)));
    // The half angle is 0.0005 degrees, whose cosine rounds to 1 in a float, so the angle
    // recovered from the dot product would be 0 and so would its sine.
    const Quaternion close = Quaternion::AngleAxis(0.001f, Vector3::up);
    EXPECT_TRUE(IsUnit(Quaternion::Slerp(from, close, 0.5f)));
}

TEST(MathQuaternion, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(25, -70, 130);
    const Vector3 v(1.0f, -2.0f, 3.0f);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
    // Works for a quaternion that is not unit length.
    const Quaternion scaled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
    const Quaternion product = scaled * Quaternion::Inverse(scaled);
    EXPECT_NEAR(product.w, 1.0f, 1e-5f);
    EXPECT_TRUE(Near({product.x, product.y, product.z}, Vector3::zero));
}

TEST(MathQuaternion, AngleBetweenRotations) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // The turn is multiplied on the left of q, so the angle between q and the product is that of
    // the turn alone. It comes back unsigned, -135 as 135, and 0.05 checks that small angles keep
    // their accuracy, where the cosine is almost 1.
    struct Case { Quaternion turn; float degrees; };
    for (const Case& c : {Case{Quaternion::AngleAxis(30, {1, 2, 3}), 30.0f}, Case{Quaternion::AngleAxis(180, Vector3::up), 180.0f},
                          Case{Quaternion::AngleAxis(-135, Vector3::right), 135.0f},
                          Case{Quaternion::AngleAxis(0.05f, Vector3::forward), 0.05f}, Case{Quaternion::identity, 0.0f}}) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(Quaternion::Angle(q, c.turn * q), c.degrees, 1e-3f);
    }
    const Quaternion negQ(-q.x, -q.y, -q.z, -q.w);
    EXPECT_NEAR(Quaternion::Angle(q, negQ), 0.0f, 1e-4f);
    // Equality compares the rotations and not the components, so opposite signs count as equal
    // while a single degree does not.
    EXPECT_EQ(q, negQ);
    EXPECT_NE(Quaternion::identity, Quaternion::AngleAxis(1, Vector3::up));
}

TEST(MathQuaternion, RotateTowardsStepsWithoutOvershoot) {
    const Quaternion from = Quaternion::identity;
    const Quaternion to = Quaternion::AngleAxis(90, Vector3::right);
    // The step is a limit in degrees: 30 of the 90 are taken, whereas 200 exceeds what is left and
    // stops at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::AngleAxis(30, Vector3::right)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 200), to));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5), to));
}

TEST(MathQuaternion, AngleAxisRoundTripAndDegenerateInputs) {
    float angle = 0.0f;
    Vector3 axis;
    // The axis is normalised and keeps its direction: the result is 75 degrees about back, not -75
    // about forward.
    Quaternion::AngleAxis(75, Vector3(0, 0, -2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::back));
    // Without an axis, or with a quaternion of length zero, there is nothing to normalise;
    // identity stands in so that no NaN spreads into later products.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(40, Vector3::zero), Quaternion::identity));
    EXPECT_TRUE(SameRotation(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity));
    EXPECT_TRUE(SameRotation(Quaternion(), Quaternion::identity));
    EXPECT_TRUE(IsUnit(Quaternion(1, 2, 3, 4).normalized()));
}

// --- matrices ---------------------------------------------------------------------------------

TEST(MathMatrix, TrsScalesThenRotatesThenMoves) {
    // The unequal scale and the turn about three axes make the order visible: rotating before
    // scaling would give other points.
    const Vector3 position(10.0f, -5.0f, 2.0f);
    const Quaternion rotation = Quaternion::Euler(20, 75, -40);
    const Vector3 scale(2.0f, 0.5f, 3.0f);
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    for (const Vector3& v : {Vector3::zero, Vector3::forward, Vector3(1, 2, 3), Vector3(-4, 0.5f, 9)}) {
        SCOPED_TRACE(testing::PrintToString(v));
        // The expected value spells the steps out. MultiplyPoint agrees with the 3x4 form because
        // this matrix leaves w at 1, and MultiplyVector leaves the position out, as a direction
        // has no place.
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(v), position + rotation * Vector3::Scale(scale, v), 1e-4f));
        EXPECT_TRUE(Near(m.MultiplyPoint(v), position + rotation * Vector3::Scale(scale, v), 1e-4f));
        EXPECT_TRUE(Near(m.MultiplyVector(v), rotation * Vector3::Scale(scale, v), 1e-4f));
    }
    // Column-major storage: the translation sits in elements 12..14, row 0..2 of column 3.
    EXPECT_EQ(m[12], position.x);
    // The arguments are row then column, so (1, 3) is element 1 + 3 * 4 = 13, the y of the
    // translation.
    EXPECT_EQ(m(1, 3), position.y);
    EXPECT_TRUE(Near(m.GetPosition(), position));
    EXPECT_EQ(m.GetColumn(3), Vector4(position, 1.0f));
    // Column 0 is where the matrix sends the X axis: scaled to length 2, then rotated.
    EXPECT_TRUE(Near(Vector3(m.GetColumn(0)), rotation * Vector3(scale.x, 0, 0)));
    EXPECT_EQ(Matrix4x4::Transpose(m).GetRow(3), m.GetColumn(3));

    // Product order: the right-hand matrix acts first.
    const Matrix4x4 moveThenTurn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) * Matrix4x4::Translate(Vector3::forward);
    // The origin moves to forward and the yaw carries it to right. In the opposite order the turn
    // would leave the origin in place and the result would be forward.
    EXPECT_TRUE(Near(moveThenTurn.MultiplyPoint(Vector3::zero), Vector3::right));
}

TEST(MathMatrix, InverseRoundTrips) {
    const Matrix4x4 trs = Matrix4x4::TRS({3, -1, 8}, Quaternion::Euler(-30, 120, 45), {2, 3, 0.25f});
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000.0f);
    // The projections make w differ from 1, so going there and back also exercises the division by
    // w in MultiplyPoint; the third matrix joins a projection to an inverted placement.
    for (const Matrix4x4& m : {trs, projection, projection * Matrix4x4::Inverse(trs)}) {
        EXPECT_EQ(m * Matrix4x4::Inverse(m), Matrix4x4::identity);
        EXPECT_EQ(Matrix4x4::Inverse(m) * m, Matrix4x4::identity);
        const Vector3 p(0.5f, -2.0f, 7.0f);
        EXPECT_TRUE(Near(Matrix4x4::Inverse(m).MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f));
    }
    // A rotation has determinant 1 and a translation adds nothing, so the scale alone counts: 2 *
    // 3 * 0.25 = 1.5.
    EXPECT_NEAR(trs.determinant(), 2.0f * 3.0f * 0.25f, 1e-4f);
    // Flattening Y loses information that no matrix can restore; the answer is the zero matrix,
    // which a caller can test for, and not a matrix of infinities.
    EXPECT_EQ(Matrix4x4::Inverse(Matrix4x4::Scale({1, 0, 1})), Matrix4x4::zero);
}

TEST(MathMatrix, PerspectiveMapsNearToMinusOneAndFarToPlusOne) {
    const float nearPlane = 0.5f;
    const float farPlane = 200.0f;
    const float aspect = 2.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(90, aspect, nearPlane, farPlane);
    // MultiplyPoint has already divided by w, so these are the final cube coordinates.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, nearPlane}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, farPlane}), {0, 0, 1}, 1e-4f));
    // The view looks down +Z: clip w is the depth, and points between the planes land inside the cube.
    const Vector4 clip = p * Vector4(0, 0, 10, 1);
    EXPECT_FLOAT_EQ(clip.w, 10.0f);
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
    // 90 degrees vertically: the top edge at depth d is at y = d; the side edge at x = d · aspect.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 10, 10}), {0, 1, p.MultiplyPoint({0, 0, 10}).z}, 1e-4f));
    // At depth 10 with an aspect of 2 the side edge is at x = 20, which maps to 1.
    EXPECT_NEAR(p.MultiplyPoint({10 * aspect, 0, 10}).x, 1.0f, 1e-5f);

    // The arguments are left, right, bottom, top, near, far. The corner (4, -2) at the near plane
    // maps to (1, -1, -1), and depth has no effect on x and y.
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint({4, -2, 1}), {1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 11}), {0, 0, 1}));
}

TEST(MathMatrix, UnusableProjectionLogsAndGivesIdentity) {
    // Held here as well as by the log, so the count can still be read after the sink is removed.
    // The checks in between are EXPECTs, which carry on after a failure, so the removal is
    // reached.
    auto capture = std::make_shared<LogCapture>();
    Debug::AddSink(capture);
    // Equal planes leave a depth range of zero to divide by; in the next call the aspect of zero
    // does the same for the width.
    EXPECT_EQ(Matrix4x4::Perspective(60, 1.5f, 5.0f, 5.0f), Matrix4x4::identity);
    EXPECT_EQ(Matrix4x4::Perspective(60, 0.0f, 0.1f, 5.0f), Matrix4x4::identity);
    Debug::RemoveSink(capture);
    EXPECT_EQ(capture->Count("Perspective"), 2);
}

TEST(MathMatrix, LookAtPlacesAnObjectFacingTheTarget) {
    // The direction is (10, 0, 10), so forward maps to (1, 0, 1) normalised. The matrix places an
    // object in the world, hence its position is the eye point itself and not the inverse a view
    // matrix would hold.
    const Matrix4x4 m = Matrix4x4::LookAt({0, 10, 0}, {10, 10, 10});
    EXPECT_TRUE(Near(m.GetPosition(), {0, 10, 0}));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), Vector3(1, 0, 1).normalized()));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::up), Vector3::up));
}

// --- colours and rectangles -------------------------------------------------------------------

TEST(MathColorRect, ColorArithmetic) {
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    // The alpha is interpolated too, but both ends are opaque, so it stays 1.
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 4.0f), Color::white);
    EXPECT_EQ(Color::Lerp(Color::red, Color::clear, -1.0f), Color::red);
    EXPECT_EQ(Color(1, 0.5f, 0.2f, 0.5f) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.5f, 0.25f, 0.2f, 0.25f));
    // The factor scales the alpha along with the colour, so halving an opaque colour also makes it
    // half transparent.
    EXPECT_EQ(Color(1, 0.5f, 0.2f, 1) * 0.5f, Color(0.5f, 0.25f, 0.1f, 0.5f));
    EXPECT_EQ(Color::clear.a, 0.0f);
}

TEST(MathColorRect, RectContainsIsHalfOpen) {
    // Position first, then size: the rectangle spans 10 to 110 in x and 20 to 70 in y.
    const Rect r(10, 20, 100, 50);
    struct Case { Vector2 point; bool inside; };
    // The minimum edges belong to the rectangle and the maximum edges do not, so of two rectangles
    // side by side only one contains a point on their shared edge.
    for (const Case& c : {Case{{10, 20}, true}, Case{{60, 45}, true}, Case{{109.99f, 69.99f}, true},
                          Case{{110, 45}, false}, Case{{60, 70}, false}, Case{{9.99f, 45}, false}, Case{{60, 19.99f}, false}}) {
        SCOPED_TRACE(testing::PrintToString(c.point));
        EXPECT_EQ(r.Contains(c.point), c.inside);
    }
    // The z of a Vector3 is ignored.
    EXPECT_TRUE(r.Contains(Vector3(60, 45, -100)));
    EXPECT_TRUE(Near(r.center(), {60, 45}));
    EXPECT_EQ(r.xMax(), 110.0f);
    EXPECT_EQ(r.yMax(), 70.0f);
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 110, 70), r);

    // The other rectangle starts at (100, 60), inside this one's far corner at (110, 70), so they
    // share a 10 by 10 patch.
    EXPECT_TRUE(r.Overlaps(Rect(100, 60, 50, 50)));
    EXPECT_FALSE(r.Overlaps(Rect(110, 20, 10, 10)));   // touching edges only
    EXPECT_FALSE(r.Overlaps(Rect(0, 0, 5, 5)));

    Rect moved = r;
    // Moving the centre keeps the size, so the corner goes to (0 - 100 / 2, 0 - 50 / 2) = (-50,
    // -25).
    moved.SetCenter({0, 0});
    EXPECT_EQ(moved, Rect(-50, -25, 100, 50));
}
