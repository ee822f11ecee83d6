#include "art/MenuTextures.h"

#include "platform/math/Mathf.h"
#include "platform/render/TextureGenerator.h"
#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

// Signed distance from a rounded box of half size (hx, hy) and corner radius r centred at c.
float RoundedBoxDistance(Vector2 p, Vector2 c, float hx, float hy, float r) {
    const float qx = std::fabs(p.x - c.x) - (hx - r), qy = std::fabs(p.y - c.y) - (hy - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

std::shared_ptr<Texture2D> Box(const char* name, int w, int h, float radius, float rim) {
    return TextureGenerator::Generate(name, w, h, [=](Vector2 p) {
        const float d = RoundedBoxDistance(p, {w * 0.5f, h * 0.5f}, w * 0.5f - 1.0f, h * 0.5f - 1.0f, radius);
        if (d > 0.0f) return Color::clear;
        // A soft top light and a bright rim read as a raised surface under any tint.
        const float shade = 0.86f + 0.14f * (p.y / static_cast<float>(h));
        if (d > -rim) return Color(1.0f, 1.0f, 1.0f, 1.0f);
        return Color(shade * 0.82f, shade * 0.82f, shade * 0.82f, 1.0f);
    });
}

bool InPadlock(Vector2 p) {
    // Body: a rounded box in the lower part; shackle: a ring's upper half above it; keyhole cut out.
    const bool body = RoundedBoxDistance(p, {32.0f, 22.0f}, 20.0f, 16.0f, 4.0f) <= 0.0f;
    const float d = (p - Vector2(32.0f, 38.0f)).magnitude();
    const bool shackle = p.y >= 36.0f && d >= 9.0f && d <= 15.0f;
    const bool keyhole = (p - Vector2(32.0f, 25.0f)).magnitude() <= 3.5f || (std::fabs(p.x - 32.0f) <= 1.6f && p.y >= 14.0f && p.y <= 25.0f);
    return (body && !keyhole) || shackle;
}

// A five-pointed star filling a square of side `size`, point up.
bool InStar(Vector2 p, float size) {
    const float half = size * 0.5f;
    const Vector2 q = (p - Vector2(half, half)) * (1.0f / (half - 1.0f));
    const float r = q.magnitude();
    if (r > 1.0f) return false;
    // The outline's radius at this angle: between the outer points (1) and the inner corners.
    constexpr float kInner = 0.45f;
    const float angle = std::atan2(q.x, q.y);   // 0 at the top point
    const float sector = 2.0f * Mathf::PI / 5.0f;
    float a = std::fmod(std::fabs(angle), sector);
    if (a > sector * 0.5f) a = sector - a;   // 0 at a point, sector / 2 at an inner corner
    const float t = a / (sector * 0.5f);
    // The edge from a point to an inner corner is straight: its radius in polar form.
    const float pointX = 0.0f, pointY = 1.0f;
    const float cornerX = kInner * std::sin(sector * 0.5f), cornerY = kInner * std::cos(sector * 0.5f);
    const float dx = std::sin(t * sector * 0.5f), dy = std::cos(t * sector * 0.5f);
    // Ray (dx, dy)·s meets the segment point→corner.
    const float ex = cornerX - pointX, ey = cornerY - pointY;
    const float denom = dx * ey - dy * ex;
    const float s = std::fabs(denom) < 1e-6f ? 1.0f : (pointX * ey - pointY * ex) / denom;
    return r <= s;
}

} // namespace

void Art::MenuTextures::Register() {
    const auto add = [](const char* name, TextureLibrary::Recipe recipe) { TextureLibrary::Register(name, std::move(recipe)); };
    const Color white = Color::white;
    add("menu_button", [] { return Box("menu_button", 320, 80, 20.0f, 3.0f); });
    add("menu_panel", [] { return Box("menu_panel", 640, 400, 28.0f, 3.0f); });
    // A square button's face (a level tile), with the lock tile's corners.
    add("menu_tile", [] { return Box("menu_tile", 128, 128, 30.0f, 3.0f); });
    add("menu_backdrop", [] {
        return TextureGenerator::Generate("menu_backdrop", 8, 256, [](Vector2 p) {
            const float t = std::clamp(p.y / 256.0f, 0.0f, 1.0f);   // 0 at the horizon, 1 at the top
            const Color horizon{0.93f, 0.62f, 0.36f, 1.0f}, middle{0.32f, 0.36f, 0.56f, 1.0f}, top{0.05f, 0.08f, 0.2f, 1.0f};
            return t < 0.35f ? Color::Lerp(horizon, middle, t / 0.35f) : Color::Lerp(middle, top, (t - 0.35f) / 0.65f);
        }, 1);
    });
    add("lock", [=] { return TextureGenerator::Shape("lock", 64, 64, white, InPadlock); });
    add("coin", [] {
        return TextureGenerator::Generate("coin", 48, 48, [](Vector2 p) {
            const float d = (p - Vector2(24.0f, 24.0f)).magnitude();
            if (d > 23.0f) return Color::clear;
            if (d > 19.0f || (d > 12.0f && d < 14.5f)) return Color(0.8f, 0.55f, 0.1f, 1.0f);
            return Color(1.0f, 0.82f, 0.25f, 1.0f);
        });
    });
    add("diamond", [] {
        return TextureGenerator::Generate("diamond", 48, 48, [](Vector2 p) {
            const float x = std::fabs(p.x - 24.0f), y = p.y - 30.0f;
            const bool crown = y >= 0.0f && y <= 10.0f && x <= 12.0f + y;   // the flat top, widening down
            const bool pavilion = y < 0.0f && x <= 22.0f * (1.0f + y / 26.0f);
            if (!crown && !pavilion) return Color::clear;
            return (p.x < 24.0f) == crown ? Color(0.55f, 0.9f, 1.0f, 1.0f) : Color(0.3f, 0.7f, 0.95f, 1.0f);
        });
    });
    add("bullet", [] {
        return TextureGenerator::Generate("bullet", 48, 48, [](Vector2 p) {
            const float x = std::fabs(p.x - 24.0f);
            if (p.y >= 4.0f && p.y <= 16.0f && x <= 7.0f) return Color(0.8f, 0.55f, 0.2f, 1.0f);   // the case
            const float tip = 44.0f - p.y;   // an ogive nose
            if (p.y > 16.0f && p.y <= 44.0f && x <= 6.0f * std::min(1.0f, std::sqrt(tip / 14.0f)))
                return Color(0.85f, 0.85f, 0.82f, 1.0f);
            return Color::clear;
        });
    });
    add("missile", [] {
        return TextureGenerator::Generate("missile", 48, 48, [](Vector2 p) {
            // Drawn diagonally, nose to the top right.
            const float u = (p.x + p.y) * 0.7071f - 33.9f, v = (p.y - p.x) * 0.7071f;
            const bool body = std::fabs(u) <= 20.0f && std::fabs(v) <= 3.5f * std::min(1.0f, (20.0f - u) / 6.0f);
            const bool fins = u < -12.0f && u > -20.0f && std::fabs(v) <= 3.5f + (-12.0f - u);
            if (fins) return Color(0.75f, 0.2f, 0.15f, 1.0f);
            if (body) return Color(0.92f, 0.92f, 0.9f, 1.0f);
            return Color::clear;
        });
    });
    // A locked mission: a dark face covering the button with a padlock on it; tinted per group.
    add("lock_tile", [] {
        return TextureGenerator::Generate("lock_tile", 128, 128, [](Vector2 p) {
            if (RoundedBoxDistance(p, {64.0f, 64.0f}, 63.0f, 63.0f, 30.0f) > 0.0f) return Color::clear;
            if (InPadlock((p - Vector2(64.0f, 64.0f)) * 0.95f + Vector2(32.0f, 32.0f))) return Color::white;
            return Color(0.1f, 0.11f, 0.16f, 1.0f);
        });
    });
    add("select_frame", [] {
        return TextureGenerator::Generate("select_frame", 128, 128, [](Vector2 p) {
            const float d = RoundedBoxDistance(p, {64.0f, 64.0f}, 63.0f, 63.0f, 30.0f);
            return d <= 0.0f && d > -7.0f ? Color::white : Color::clear;
        });
    });
    add("star", [=] { return TextureGenerator::Shape("star", 64, 64, white, [](Vector2 p) { return InStar(p, 64.0f); }); });
    add("dot", [=] { return TextureGenerator::Circle("dot", 24, white); });
    add("dot_ring", [=] { return TextureGenerator::Ring("dot_ring", 24, 3.0f, white); });
}
