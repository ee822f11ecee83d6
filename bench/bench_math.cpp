// Cost of the per-step rotation math the flight model and cameras lean on.

#include "platform/math/MathTypes.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Engine;

namespace {

// The fixed seed gives every benchmark that calls this the same 1,024 rotations. The count is a
// power of two because the callers wrap their index with & 1023; another size needs another mask.
std::vector<Quaternion> SampleRotations() {
    RandomGenerator random(11);
    std::vector<Quaternion> out(1024);
    for (Quaternion& q : out) q = random.RotationUniform();
    return out;
}

void BM_Euler(benchmark::State& state) {
    float a = 0.0f;
    for (auto _ : state) {
        // The angles change on every pass, so the conversion cannot be computed once and reused.
        a += 0.37f;
        benchmark::DoNotOptimize(Quaternion::Euler(a, a * 2.0f, a * 3.0f));
    }
}
BENCHMARK(BM_Euler);

void BM_EulerAngles(benchmark::State& state) {
    const std::vector<Quaternion> rotations = SampleRotations();
    // The index runs on freely and the mask wraps it: 1023 is the last element and 1024 & 1023 is
    // 0 again.
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(rotations[i++ & 1023].eulerAngles());
}
BENCHMARK(BM_EulerAngles);

void BM_Lerp(benchmark::State& state) {
    const std::vector<Quaternion> rotations = SampleRotations();
    size_t i = 0;
    for (auto _ : state) {
        // Blends each rotation with its neighbour; at i = 1023 the second index wraps to 0, so the
        // pair stays inside the array. BM_Slerp uses the same pairs and the same 0.3, which makes
        // the two times directly comparable.
        benchmark::DoNotOptimize(Quaternion::Lerp(rotations[i & 1023], rotations[(i + 1) & 1023], 0.3f));
        ++i;
    }
}
BENCHMARK(BM_Lerp);

void BM_Slerp(benchmark::State& state) {
    const std::vector<Quaternion> rotations = SampleRotations();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quaternion::Slerp(rotations[i & 1023], rotations[(i + 1) & 1023], 0.3f));
        ++i;
    }
}
BENCHMARK(BM_Slerp);

void BM_LookRotation(benchmark::State& state) {
    RandomGenerator random(12);
    std::vector<Vector3> directions(1024);
    // The directions are drawn before the loop, so the cost of the generator stays out of the
    // figure.
    for (Vector3& d : directions) d = random.OnUnitSphere();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Quaternion::LookRotation(directions[i++ & 1023]));
}
BENCHMARK(BM_LookRotation);

void BM_MatrixInverse(benchmark::State& state) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    for (auto _ : state) benchmark::DoNotOptimize(Matrix4x4::Inverse(m));
}
BENCHMARK(BM_MatrixInverse);

void BM_RandomRangeInt(benchmark::State& state) {
    // The generator lives outside the loop, so each draw continues from the state the last one
    // left and seeding is not timed.
    RandomGenerator random(13);
    for (auto _ : state) benchmark::DoNotOptimize(random.Range(0, 100));
}
BENCHMARK(BM_RandomRangeInt);

void BM_RandomRotationUniform(benchmark::State& state) {
    RandomGenerator random(14);
    for (auto _ : state) benchmark::DoNotOptimize(random.RotationUniform());
}
BENCHMARK(BM_RandomRotationUniform);

} // namespace

BENCHMARK_MAIN();
