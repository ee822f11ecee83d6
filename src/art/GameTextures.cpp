#include "art/GameTextures.h"

#include "platform/render/TextureGenerator.h"
#include "platform/render/TextureLibrary.h"

#include <cmath>
#include <string>

using namespace Engine;

namespace {

// The HUD's art: drawn in white (translucent where a panel should let the view through) so the
// HUD tints it. Sizes are the pixels the HUD draws them at on a 720-pixel-high screen.
void AddHudTextures() {
    const auto add = [](std::string name, TextureLibrary::Recipe recipe) { TextureLibrary::Register(std::move(name), std::move(recipe)); };
    const Color white = Color::white;
    // Four corner brackets around a target not yet locked; the locked marker closes into a ring.
    add("lockmarker", [=] {
        return TextureGenerator::Shape("lockmarker", 64, 64, white, [](Vector2 p) {
            const float x = std::fabs(p.x - 32.0f), y = std::fabs(p.y - 32.0f);
            const bool edge = (x >= 28.0f && x <= 31.0f && y >= 16.0f) || (y >= 28.0f && y <= 31.0f && x >= 16.0f);
            return edge && x <= 31.0f && y <= 31.0f;
        });
    });
    add("lockmarker_locked", [=] {
        return TextureGenerator::Shape("lockmarker_locked", 64, 64, white, [](Vector2 p) {
            const float d = (p - Vector2(32.0f, 32.0f)).magnitude();
            const float x = std::fabs(p.x - 32.0f), y = std::fabs(p.y - 32.0f);
            const bool ring = d >= 24.0f && d <= 28.0f;
            const bool ticks = (x <= 1.5f && y >= 20.0f && y <= 32.0f) || (y <= 1.5f && x >= 20.0f && x <= 32.0f);
            return ring || ticks;
        });
    });
    // A round scope: a dark disc (dark enough that its marks read over snow in full sun), range
    // rings, a cross and a bright rim edged in black on its outside.
    add("radar", [=] {
        return TextureGenerator::Generate("radar", 128, 128, [](Vector2 p) {
            const Vector2 c{64.0f, 64.0f};
            const float d = (p - c).magnitude();
            if (d > 63.5f) return Color::clear;
            if (d > 62.0f) return Color(0.0f, 0.0f, 0.0f, 0.85f);
            const bool rim = d >= 59.5f;
            const bool ring = std::fabs(d - 21.0f) <= 0.6f || std::fabs(d - 42.0f) <= 0.6f;
            const bool cross = std::fabs(p.x - c.x) <= 0.6f || std::fabs(p.y - c.y) <= 0.6f;
            if (rim) return Color(1.0f, 1.0f, 1.0f, 0.9f);
            if (ring || cross) return Color(1.0f, 1.0f, 1.0f, 0.35f);
            return Color(0.03f, 0.05f, 0.04f, 0.78f);
        });
    });
    add("blip", [=] { return TextureGenerator::Circle("blip", 16, white); });
    // The plate under the mission's radar: a dark disc with a black edge, so the radar's faint face
    // and its blips read over snow and sand in full sun.
    add("radar_backing", [=] {
        return TextureGenerator::Generate("radar_backing", 128, 128, [](Vector2 p) {
            const float d = (p - Vector2{64.0f, 64.0f}).magnitude();
            if (d > 64.0f) return Color::clear;
            if (d > 62.0f) return Color(0.0f, 0.0f, 0.0f, 0.8f);
            return Color(0.02f, 0.04f, 0.08f, 0.62f);
        });
    });
    // A strip of heading ticks, one pixel per degree over 360, that wraps round: the HUD scrolls its
    // texture coordinates with the heading. Long ticks every 30 degrees, short ones every 10.
    add("compass", [=] {
        auto t = TextureGenerator::Shape("compass", 360, 24, white, [](Vector2 p) {
            const float deg = p.x;
            const float to10 = std::fabs(deg - 10.0f * std::round(deg / 10.0f));
            const float to30 = std::fabs(deg - 30.0f * std::round(deg / 30.0f));
            return (to30 <= 1.0f && p.y >= 4.0f) || (to10 <= 0.6f && p.y >= 14.0f);
        });
        t->wrapMode = TextureWrapMode::Repeat;
        return t;
    });
    // The artificial horizon: a long line broken in the middle for the aircraft symbol.
    add("horizon", [=] {
        return TextureGenerator::Shape("horizon", 512, 8, white, [](Vector2 p) {
            return std::fabs(p.y - 4.0f) <= 1.2f && std::fabs(p.x - 256.0f) >= 48.0f;
        });
    });
    // One rung per 10 degrees of pitch, 32 pixels apart, from -90 (bottom) to +90 (top); rungs
    // below the horizon are dashed, the horizon rung (the middle) is left out.
    add("pitchladder", [=] {
        return TextureGenerator::Shape("pitchladder", 256, 608, white, [](Vector2 p) {
            const float rung = (p.y - 16.0f) / 32.0f;   // 0 at -90 .. 18 at +90
            const int index = static_cast<int>(std::lround(rung));
            if (index == 9 || std::fabs(rung - static_cast<float>(index)) * 32.0f > 1.2f) return false;
            const float x = std::fabs(p.x - 128.0f);
            if (x < 36.0f || x > 110.0f) return false;
            return index > 9 || std::fmod(x, 16.0f) < 9.0f;
        });
    });
    // Mission guidance. A target in view: a diamond outline with a dot in its middle. A target out of
    // view: a solid arrowhead pointing left (the HUD turns it toward the target). The waypoint: a
    // ring over a downward chevron, like a pin on a map.
    add("target_onscreen", [=] {
        return TextureGenerator::Shape("target_onscreen", 64, 64, white, [](Vector2 p) {
            const float d = std::fabs(p.x - 32.0f) + std::fabs(p.y - 32.0f);
            return (d >= 25.0f && d <= 30.0f) || (p - Vector2(32.0f, 32.0f)).magnitude() <= 4.0f;
        });
    });
    add("target_offscreen", [=] {
        return TextureGenerator::Shape("target_offscreen", 64, 64, white, [](Vector2 p) {
            // Tip at the left middle, back edge at x = 52, notched so it reads as an arrow.
            const float spread = (p.x - 6.0f) * 0.9f;
            const bool head = p.x >= 6.0f && p.x <= 52.0f && std::fabs(p.y - 32.0f) <= spread;
            const bool notch = p.x > 40.0f && std::fabs(p.y - 32.0f) <= (p.x - 40.0f) * 1.6f;
            return head && !notch;
        });
    });
    add("waypoint", [=] {
        return TextureGenerator::Shape("waypoint", 64, 64, white, [](Vector2 p) {
            const float d = (p - Vector2(32.0f, 42.0f)).magnitude();
            const bool ring = d >= 15.0f && d <= 20.0f;
            const float t = p.y - 4.0f;   // 0 at the chevron's tip, at the bottom
            const float x = std::fabs(p.x - 32.0f);
            const bool chevron = t >= 0.0f && t <= 16.0f && x <= t && x >= t - 8.0f;
            return ring || chevron;
        });
    });
    // The on-screen stick: a translucent base with a rim, and its knob.
    add("stick_base", [=] {
        return TextureGenerator::Generate("stick_base", 160, 160, [](Vector2 p) {
            const float d = (p - Vector2(80.0f, 80.0f)).magnitude();
            if (d > 79.0f) return Color::clear;
            if (d > 74.0f) return Color(1.0f, 1.0f, 1.0f, 0.8f);
            return Color(1.0f, 1.0f, 1.0f, 0.18f);
        });
    });
    add("stick_knob", [=] {
        return TextureGenerator::Generate("stick_knob", 72, 72, [](Vector2 p) {
            const float d = (p - Vector2(36.0f, 36.0f)).magnitude();
            if (d > 35.0f) return Color::clear;
            return Color(1.0f, 1.0f, 1.0f, d > 30.0f ? 0.95f : 0.6f);
        });
    });
    // The fire button: a filled disc with a rim and a target mark in the middle.
    add("fire_button", [=] {
        return TextureGenerator::Generate("fire_button", 128, 128, [](Vector2 p) {
            const float d = (p - Vector2(64.0f, 64.0f)).magnitude();
            if (d > 63.0f) return Color::clear;
            if (d > 57.0f) return Color(1.0f, 1.0f, 1.0f, 0.95f);
            if (std::fabs(d - 22.0f) < 3.0f) return Color(1.0f, 1.0f, 1.0f, 0.9f);
            return Color(1.0f, 1.0f, 1.0f, 0.4f);
        });
    });
}

} // namespace

void Art::GameTextures::Register() { AddHudTextures(); }
