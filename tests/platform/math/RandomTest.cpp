/*
 * Checks the seeded generator and the static facade in front of it: the ends of its ranges,
 * repeatable sequences, and how evenly its numbers, rotations and points are spread. The tests
 * that draw numbers use fixed seeds, so a statistical check repeats with the same draws and its
 * tolerance guards against a changed distribution, not against bad luck. The facade tests bind a
 * local generator to shared static state, which their fixture unbinds afterwards.
 */
#include "platform/math/MathTestHelpers.h"

#include <climits>
#include <cmath>
#include <type_traits>
#include <vector>

using namespace Engine;
using MathTesting::IsUnit;

TEST(RandomGenerator, IntRangeNeverReturnsTheUpperBoundAndCoversTheRest) {
    RandomGenerator random(1);
    std::vector<int> counts(3, 0);
    for (int i = 0; i < 30000; ++i) {
        const int v = random.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[static_cast<size_t>(v)];
    }
    // The standard deviation of a count is sqrt(30000 · 1/3 · 2/3), about 82, so 500 is roughly
    // six deviations.
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);

    struct Case { int a, b; };
    // [7, 8) can only give 7. [INT_MIN, INT_MAX) is 2^32 - 1 values wide, which does not fit in an
    // int, so it exercises the width calculation.
    for (const Case c : {Case{-10, 10}, Case{7, 8}, Case{-3, -1}, Case{INT_MIN, INT_MAX}, Case{INT_MAX - 1, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << ")");
        bool sawLower = false;
        for (int i = 0; i < 5000; ++i) {
            const int v = random.Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            sawLower = sawLower || v == c.a;
        }
        // The subtraction is done in long long because it would overflow int for the widest case.
        // The lower bound is only expected in narrow ranges: at width 20, missing it 5000 times
        // has a chance of 0.95^5000, while over the full int range it would hardly ever turn up.
        if (static_cast<long long>(c.b) - c.a <= 20) {
            EXPECT_TRUE(sawLower);
        }
    }
}

TEST(RandomGenerator, EmptyOrReversedRangeReturnsTheLowerBoundWithoutDrawing) {
    RandomGenerator random(5);
    // Starts in the same state as `random`, so comparing their next raw outputs shows how many
    // draws the calls below consumed.
    RandomGenerator twin(5);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(9, 2), 9);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    // The int cases consumed nothing; the float case consumed one draw.
    twin.NextU64();
    EXPECT_EQ(random.NextU64(), twin.NextU64());
}

TEST(RandomGenerator, FloatRangeIncludesBothEndsExactly) {
    struct Case { float a, b; };
    // (-0.7, 0.1) and (100.1, -0.3) are pairs where a + (b - a) · 1 misses b by a rounding step.
    for (const Case c : {Case{-3.0f, 7.0f}, Case{-0.7f, 0.1f}, Case{100.1f, -0.3f}, Case{0.0f, 1.0f}, Case{1e-3f, 1e8f}}) {
        SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << "]");
        // The raw value is passed in directly because random draws would land on an exact end too
        // rarely to test it.
        EXPECT_EQ(RandomGenerator::RangeFromRaw24(c.a, c.b, 0), c.a);
        EXPECT_EQ(RandomGenerator::RangeFromRaw24(c.a, c.b, RandomGenerator::MaxRaw24), c.b);
        const float nearTop = RandomGenerator::RangeFromRaw24(c.a, c.b, RandomGenerator::MaxRaw24 - 1);
        // One step below the top may round onto the end but must not pass it. fmin and fmax are
        // needed because the (100.1, -0.3) case is reversed.
        EXPECT_GE(nearTop, std::fmin(c.a, c.b));
        EXPECT_LE(nearTop, std::fmax(c.a, c.b));
    }
    EXPECT_EQ(RandomGenerator::UnitFromRaw24(0), 0.0f);
    EXPECT_EQ(RandomGenerator::UnitFromRaw24(RandomGenerator::MaxRaw24), 1.0f);
    // Only the largest raw value may reach 1, and only 0 may give 0; the neighbouring raw values
    // must stay strictly inside.
    EXPECT_LT(RandomGenerator::UnitFromRaw24(RandomGenerator::MaxRaw24 - 1), 1.0f);
    EXPECT_GT(RandomGenerator::UnitFromRaw24(1), 0.0f);
}

TEST(RandomGenerator, FloatDrawsFillTheInterval) {
    RandomGenerator random(2);
    // Both start on the wrong side of [2, 4], so the first draw replaces them.
    float low = 10.0f, high = -10.0f;
    double sum = 0.0;
    constexpr int n = 100000;
    for (int i = 0; i < n; ++i) {
        const float v = random.Range(2.0f, 4.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 4.0f);
        low = std::fmin(low, v);
        high = std::fmax(high, v);
        sum += v;
        const float u = random.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // The lowest 0.001 of a range 2 wide should receive about 50 of the 100000 draws, and the same
    // holds at the top.
    EXPECT_LT(low, 2.001f);
    EXPECT_GT(high, 3.999f);
    // The mean of 100000 such draws has a standard deviation of about 0.0018, so 0.01 is more than
    // five deviations.
    EXPECT_NEAR(sum / n, 3.0, 0.01);
}

TEST(RandomGenerator, SameSeedReplaysTheSameSequence) {
    // Mixes the kinds of draw in one list, so a method that consumed a different number of draws
    // on replay would shift everything after it.
    auto draw = [](RandomGenerator& g) {
        std::vector<float> out;
        for (int i = 0; i < 200; ++i) {
            out.push_back(static_cast<float>(g.Range(-100, 100)));
            out.push_back(g.Range(-1.0f, 1.0f));
            out.push_back(g.Value());
            const Quaternion q = g.RotationUniform();
            out.insert(out.end(), {q.x, q.y, q.z, q.w});
            const Vector3 p = g.InsideUnitSphere();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    RandomGenerator a(1234);
    RandomGenerator b(1234);
    const std::vector<float> first = draw(a);
    // `a` has finished its whole run before `b` starts, so state shared between generators would
    // break this equality. The floats are compared exactly on purpose: a replay has to match bit
    // for bit.
    EXPECT_EQ(first, draw(b));
    RandomGenerator other(1235);
    EXPECT_NE(first, draw(other));
    a.Seed(1234);   // re-seeding restarts the sequence
    EXPECT_EQ(first, draw(a));
}

TEST(RandomGenerator, SequenceForAFixedSeedIsPinned) {
    // Recorded once from this generator. Seeded runs and replays depend on these numbers: if this
    // fails, the generator or a distribution changed and every recorded seed now plays differently.
    RandomGenerator random(42);
    std::vector<int> whole;
    for (int i = 0; i < 8; ++i) whole.push_back(random.Range(0, 1000));
    EXPECT_EQ(whole, (std::vector<int>{83, 378, 680, 924, 991, 769, 719, 850}));
    // Also pins the position in the raw stream. If this still holds while the list above differs,
    // the mapping to whole numbers changed but the stream did not.
    EXPECT_EQ(random.NextU64(), 0xC2E96E726E97647Eull);
}

TEST(RandomGenerator, RotationUniformIsUnitAndCoversAllOrientationsEvenly) {
    RandomGenerator random(3);
    // For uniform orientations the rotated forward and up are uniform on the sphere, so each of their
    // components is uniform on [-1, 1]: a quarter of the draws above 0.5. Drawing Euler angles
    // uniformly instead fails this (the pitch axis would bunch toward the poles).
    constexpr int n = 40000;
    int forwardAbove[3] = {}, upAbove[3] = {};
    for (int i = 0; i < n; ++i) {
        const Quaternion q = random.RotationUniform();
        ASSERT_TRUE(IsUnit(q));
        const Vector3 f = q * Vector3::forward;
        const Vector3 u = q * Vector3::up;
        for (int k = 0; k < 3; ++k) {
            forwardAbove[k] += f[k] > 0.5f;
            upAbove[k] += u[k] > 0.5f;
        }
    }
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // A share of 0.25 over 40000 draws has a standard deviation of about 0.002, so 0.015 is
        // near seven deviations. Testing both forward and up also catches a rotation whose spin
        // about one of them is uneven.
        EXPECT_NEAR(forwardAbove[k] / double(n), 0.25, 0.015);
        EXPECT_NEAR(upAbove[k] / double(n), 0.25, 0.015);
    }
}

TEST(RandomGenerator, PointsStayInsideAndFillTheBallSphereAndDisc) {
    RandomGenerator random(4);
    constexpr int n = 40000;
    int innerBall = 0, innerDisc = 0;
    float largest = 0.0f;
    Vector3 sum;
    for (int i = 0; i < n; ++i) {
        const Vector3 p = random.InsideUnitSphere();
        // The small excess over 1 allows for rounding in the length itself.
        ASSERT_LE(p.magnitude(), 1.0f + 1e-6f);
        largest = std::fmax(largest, p.magnitude());
        innerBall += p.magnitude() < 0.5f;
        sum += p;

        const Vector3 s = random.OnUnitSphere();
        ASSERT_NEAR(s.magnitude(), 1.0f, 1e-5f);
        sum += s;

        const Vector2 d = random.InsideUnitCircle();
        ASSERT_LE(d.magnitude(), 1.0f + 1e-6f);
        innerDisc += d.magnitude() < 0.5f;
    }
    // Uniform by volume: the inner half-radius ball holds 1/8 of the points, the inner disc 1/4.
    EXPECT_NEAR(innerBall / double(n), 0.125, 0.01);
    EXPECT_NEAR(innerDisc / double(n), 0.25, 0.015);
    // About 3% of a uniform ball lies beyond radius 0.99 (1 - 0.99³), over a thousand of these
    // points.
    EXPECT_GT(largest, 0.99f);
    // Ball and sphere points are both centred on the origin, so their combined sum must nearly
    // cancel; a lean to one side would show here.
    EXPECT_TRUE(MathTesting::Near(sum / float(n), Vector3::zero, 0.02f));
}

// --- the static facade ------------------------------------------------------------------------

class RandomFacade : public testing::Test {
protected:
    // The tests bind generators that live on their own stack. TearDown runs even when an ASSERT
    // leaves the test early, so the next test does not start with a pointer to a dead generator.
    void TearDown() override { Random::Bind(nullptr); }
};

TEST_F(RandomFacade, OverloadsPickWholeOrFloatByTheArguments) {
    // Checked at compile time: the result is int only when both arguments are int, and any mix
    // with float or double gives float.
    static_assert(std::is_same_v<decltype(Random::Range(0, 10)), int>);
    static_assert(std::is_same_v<decltype(Random::Range(0.0f, 1.0f)), float>);
    static_assert(std::is_same_v<decltype(Random::Range(0, 1.5f)), float>);
    static_assert(std::is_same_v<decltype(Random::Range(0.5, 2)), float>);
    static_assert(std::is_same_v<decltype(RandomGenerator().Range(0, 1.5f)), float>);

    RandomGenerator generator(8);
    Random::Bind(&generator);
    bool sawFraction = false;
    for (int i = 0; i < 100; ++i) {
        const float v = Random::Range(0, 1.5f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.5f);
        // If the int overload were chosen, 1.5f would be truncated to 1 and every draw would be a
        // whole number.
        sawFraction = sawFraction || v != std::floor(v);
    }
    EXPECT_TRUE(sawFraction);
}

TEST_F(RandomFacade, ForwardsToTheBoundGeneratorAndInitStateReseedsIt) {
    RandomGenerator bound(0);
    RandomGenerator reference(77);
    Random::Bind(&bound);
    // `bound` started from seed 0, so only the reseed can bring it into step with `reference`. The
    // calls below then have to run in the same order on both, because each one advances its
    // generator.
    Random::InitState(77);
    EXPECT_EQ(&Random::Current(), &bound);
    EXPECT_EQ(Random::Range(0, 1000000), reference.Range(0, 1000000));
    EXPECT_EQ(Random::Range(-5.0f, 5.0f), reference.Range(-5.0f, 5.0f));
    EXPECT_EQ(Random::value(), reference.Value());
    EXPECT_EQ(Random::rotationUniform(), reference.RotationUniform());
    EXPECT_EQ(Random::insideUnitSphere(), reference.InsideUnitSphere());
    EXPECT_EQ(Random::onUnitSphere(), reference.OnUnitSphere());
    EXPECT_EQ(Random::insideUnitCircle(), reference.InsideUnitCircle());

    Random::Bind(nullptr);
    EXPECT_NE(&Random::Current(), &bound);
    Random::InitState(77);   // reseeds the default generator now, leaving `bound` alone
    RandomGenerator again(77);
    EXPECT_EQ(Random::Range(0, 1000000), again.Range(0, 1000000));
    // Both went through the same calls since seed 77, so they still agree only if the reseed and
    // the draw after unbinding left `bound` untouched.
    EXPECT_EQ(bound.NextU64(), reference.NextU64());
}
