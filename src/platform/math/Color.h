/*
 * Does colour arithmetic one channel at a time, for tinting, fading and blending. Alpha goes
 * through the operators like the other three channels, and no operator clamps its result, so sums
 * and scaled colours can leave [0, 1]. Everything is constexpr, which lets the named colours serve
 * as compile-time constants.
 */
#pragma once
// Linear RGBA colour, each channel a float nominally in [0, 1]; alpha 1 is opaque.

#include "platform/math/Mathf.h"

namespace Engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // Declared here and defined below the struct, because Color is still incomplete inside its own
    // body.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is left out; a result above 1 means a channel is brighter than the nominal range.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    // Component-wise: tints one colour by another, alpha included.
    friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Fades alpha too: white * 0.5 is a half-transparent grey. Follow with WithAlpha to keep the
    // opacity.
    friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, const Color& x) { return x * s; }
    friend constexpr Color operator/(const Color& x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    // Approximate, like the vectors: squared distance of the four channels below 1e-10.
    friend constexpr bool operator==(const Color& x, const Color& y) {
        const Color d = x - y;
        // A single 8-bit step (1/255) squares to about 1.5e-5, so such neighbours still compare
        // unequal. A NaN channel makes a colour unequal even to itself.
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
    }

    static constexpr Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // A t outside [0, 1] extrapolates: from 0 to 1 with t = 1.5 a channel gives 1.5.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// The engine's yellow is a warm one, not pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
// Black underneath: a Lerp from here to white passes through half-transparent grey, not
// half-transparent white.
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace Engine
