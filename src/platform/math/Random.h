#pragma once
// Seeded random numbers. RandomGenerator is a xoshiro256** generator seeded through SplitMix64 with
// every distribution written out here (no std:: distributions, whose output differs between standard
// libraries), so one seed replays the same run on every machine.
//
// Random is the game-wide facade: static calls forwarding to the bound generator, or to a default one
// seeded with 0 when none is bound. Main thread only; a worker that needs numbers gets its own
// RandomGenerator.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace Engine {

// Arguments of a Range call that must go to the float overload: both arithmetic and at least one of
// them floating-point, so Range(0, 1.5f) draws a float while Range(0, 10) stays whole.
template <class A, class B>
concept MixedFloatRange = std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
                          (std::is_floating_point_v<A> || std::is_floating_point_v<B>);

class RandomGenerator {
public:
    // Largest 24-bit raw value; Value() is raw / MaxRaw24, so both 0 and 1 come out exactly.
    static constexpr uint32_t MaxRaw24 = (1u << 24) - 1u;

    explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }

    // The generator's whole state: put back, the same numbers follow.
    using State = std::array<uint64_t, 4>;
    State state() const { return {_state[0], _state[1], _state[2], _state[3]}; }
    void SetState(const State& state) {
        for (size_t i = 0; i < 4; ++i) _state[i] = state[i];
    }

    void Seed(uint64_t seed);

    uint64_t NextU64();
    uint32_t NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }

    // Whole number in [a, b): never b. When b <= a, returns a (and draws nothing).
    int Range(int a, int b);
    // Float in [a, b], both ends included; b < a gives a value in [b, a].
    float Range(float a, float b) { return RangeFromRaw24(a, b, NextRaw24()); }
    template <class A, class B>
        requires MixedFloatRange<A, B>
    float Range(A a, B b) { return Range(static_cast<float>(a), static_cast<float>(b)); }

    // Float in [0, 1], both ends included.
    float Value() { return UnitFromRaw24(NextRaw24()); }
    // Uniformly distributed unit quaternion (every orientation equally likely).
    Quaternion RotationUniform();
    // Uniform point in the ball of radius 1 (magnitude <= 1).
    Vector3 InsideUnitSphere();
    // Uniform point on the sphere of radius 1.
    Vector3 OnUnitSphere();
    // Uniform point in the disc of radius 1.
    Vector2 InsideUnitCircle();

    // The mappings Value() and Range(float, float) apply to a raw 24-bit draw; raw values above
    // MaxRaw24 are cut to their low 24 bits.
    static float UnitFromRaw24(uint32_t raw);
    static float RangeFromRaw24(float a, float b, uint32_t raw);

private:
    uint32_t NextRaw24() { return static_cast<uint32_t>(NextU64() >> 40); }

    uint64_t _state[4] = {};
};

class Random {
public:
    // Makes `generator` the one every static call uses; nullptr goes back to the default generator.
    // The caller keeps ownership and must unbind before destroying it.
    static void Bind(RandomGenerator* generator);
    static RandomGenerator& Current();
    // Re-seeds the current generator.
    static void InitState(uint64_t seed) { Current().Seed(seed); }

    static int Range(int a, int b) { return Current().Range(a, b); }
    static float Range(float a, float b) { return Current().Range(a, b); }
    template <class A, class B>
        requires MixedFloatRange<A, B>
    static float Range(A a, B b) { return Current().Range(static_cast<float>(a), static_cast<float>(b)); }

    static float value() { return Current().Value(); }
    static Quaternion rotationUniform() { return Current().RotationUniform(); }
    static Vector3 insideUnitSphere() { return Current().InsideUnitSphere(); }
    static Vector3 onUnitSphere() { return Current().OnUnitSphere(); }
    static Vector2 insideUnitCircle() { return Current().InsideUnitCircle(); }

private:
    static inline RandomGenerator* _bound = nullptr;
};

} // namespace Engine
