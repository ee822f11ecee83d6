#include "hud/HudTextures.h"

#include "platform/render/TextureGenerator.h"
#include "platform/render/TextureLibrary.h"

#include <cmath>
#include <mutex>
#include <string>

using Engine::Color;
using Engine::TextureGenerator;
using Engine::Vector2;

namespace {

const Color kEnemyRed{1.0f, 0.3f, 0.25f, 1.0f};
const Color kTargetYellow{1.0f, 0.85f, 0.2f, 1.0f};

// Point-in-shape tests below take pixel coordinates from the texture's bottom-left corner, y up.

bool InBand(float value, float centre, float halfWidth) { return std::fabs(value - centre) <= halfWidth; }

// A gun sight: four bars with a gap round the centre, and a centre dot.
std::shared_ptr<Engine::Texture2D> MakeCrosshair() {
    const float c = 32.0f;
    return TextureGenerator::Shape(std::string(HudTextures::Crosshair), 64, 64, Color::white, [c](Vector2 p) {
        const float dx = std::fabs(p.x - c), dy = std::fabs(p.y - c);
        const bool bars = (dy <= 1.0f && dx >= 8.0f && dx <= 30.0f) || (dx <= 1.0f && dy >= 8.0f && dy <= 30.0f);
        return bars || (p - Vector2(c, c)).magnitude() <= 2.0f;
    });
}

// The cockpit sight: a ring with four ticks pointing inward and a centre dot.
std::shared_ptr<Engine::Texture2D> MakeCockpitCrosshair() {
    const float c = 48.0f;
    return TextureGenerator::Shape(std::string(HudTextures::CrosshairCockpit), 96, 96, Color::white, [c](Vector2 p) {
        const float d = (p - Vector2(c, c)).magnitude();
        const float dx = std::fabs(p.x - c), dy = std::fabs(p.y - c);
        const bool ring = d <= 46.0f && d >= 43.0f;
        const bool ticks = (dy <= 1.0f && dx >= 30.0f && dx <= 44.0f) || (dx <= 1.0f && dy >= 30.0f && dy <= 44.0f);
        return ring || ticks || d <= 2.5f;
    });
}

// Four corner brackets round a 48-pixel box.
std::shared_ptr<Engine::Texture2D> MakeEnemyMarker() {
    return TextureGenerator::Shape(std::string(HudTextures::EnemyMarker), 48, 48, kEnemyRed, [](Vector2 p) {
        const float ex = Engine::Mathf::Min(p.x, 48.0f - p.x), ey = Engine::Mathf::Min(p.y, 48.0f - p.y);
        const bool nearSide = ex <= 3.0f || ey <= 3.0f;
        const bool inCorner = ex <= 14.0f && ey <= 14.0f;
        return nearSide && inCorner;
    });
}

// A diamond outline, for ground targets.
std::shared_ptr<Engine::Texture2D> MakeTargetMarker() {
    return TextureGenerator::Shape(std::string(HudTextures::TargetMarker), 48, 48, kTargetYellow, [](Vector2 p) {
        const float d = std::fabs(p.x - 24.0f) + std::fabs(p.y - 24.0f);
        return d <= 23.0f && d >= 19.0f;
    });
}

// The radar face. It is drawn over the blips, so its inside stays faint: a light disc, range rings
// at a half and the edge, and the north-south and east-west lines.
std::shared_ptr<Engine::Texture2D> MakeRadarBackground() {
    const float c = 128.0f;
    return TextureGenerator::Generate(std::string(HudTextures::RadarBackground), 256, 256, [c](Vector2 p) {
        const float d = (p - Vector2(c, c)).magnitude();
        if (d > 128.0f) return Color::clear;
        if (d >= 124.0f) return Color::white.WithAlpha(0.9f);
        if (InBand(d, 64.0f, 0.75f)) return Color::white.WithAlpha(0.45f);
        if (InBand(p.x, c, 0.75f) || InBand(p.y, c, 0.75f)) return Color::white.WithAlpha(0.35f);
        return Color::white.WithAlpha(0.12f);
    });
}

std::shared_ptr<Engine::Texture2D> MakeBlip(std::string_view name, const Color& color) {
    return TextureGenerator::Circle(std::string(name), 32, color);
}

// A ring with a filled north pointer at the top and ticks at east, south and west.
std::shared_ptr<Engine::Texture2D> MakeCompass() {
    const float c = 64.0f;
    return TextureGenerator::Shape(std::string(HudTextures::Compass), 128, 128, Color::white, [c](Vector2 p) {
        const Vector2 q = p - Vector2(c, c);
        const float d = q.magnitude();
        const bool ring = d <= 50.0f && d >= 48.0f;
        // North: a triangle from the ring up to the top edge.
        const float up = q.y - 48.0f;
        const bool north = up >= 0.0f && up <= 16.0f && std::fabs(q.x) <= (16.0f - up) * 0.5f;
        const bool eastWest = std::fabs(q.y) <= 1.5f && std::fabs(q.x) >= 50.0f && std::fabs(q.x) <= 60.0f;
        const bool south = std::fabs(q.x) <= 1.5f && q.y <= -50.0f && q.y >= -60.0f;
        return ring || north || eastWest || south;
    });
}

// The artificial horizon: a bar across each side of the sight, with a gap in the middle and short
// ticks hanging from the inner ends.
std::shared_ptr<Engine::Texture2D> MakeHorizonLine() {
    return TextureGenerator::Shape(std::string(HudTextures::HorizonLine), 512, 12, Color::white, [](Vector2 p) {
        const float dx = std::fabs(p.x - 256.0f);
        const bool bar = InBand(p.y, 9.0f, 1.5f) && dx >= 56.0f && dx <= 250.0f;
        const bool tick = p.y <= 9.0f && dx >= 56.0f && dx <= 59.0f;
        return bar || tick;
    });
}

// One rung of the pitch ladder per repeat: two short bars either side of the middle with end ticks.
std::shared_ptr<Engine::Texture2D> MakePitchLadder() {
    auto texture = TextureGenerator::Shape(std::string(HudTextures::PitchLadder), 256, 80, Color::white, [](Vector2 p) {
        const float dx = std::fabs(p.x - 128.0f);
        const bool rung = InBand(p.y, 40.0f, 1.0f) && dx >= 24.0f && dx <= 80.0f;
        const bool tick = p.y <= 40.0f && p.y >= 32.0f && dx >= 78.0f && dx <= 80.0f;
        return rung || tick;
    });
    texture->wrapMode = Engine::TextureWrapMode::Repeat;
    return texture;
}

} // namespace

void HudTextures::Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        using Engine::TextureLibrary;
        TextureLibrary::Register(std::string(Crosshair), MakeCrosshair);
        TextureLibrary::Register(std::string(CrosshairCockpit), MakeCockpitCrosshair);
        TextureLibrary::Register(std::string(EnemyMarker), MakeEnemyMarker);
        TextureLibrary::Register(std::string(TargetMarker), MakeTargetMarker);
        TextureLibrary::Register(std::string(RadarBackground), MakeRadarBackground);
        TextureLibrary::Register(std::string(EnemyBlip), [] { return MakeBlip(EnemyBlip, kEnemyRed); });
        TextureLibrary::Register(std::string(TargetBlip), [] { return MakeBlip(TargetBlip, kTargetYellow); });
        TextureLibrary::Register(std::string(Compass), MakeCompass);
        TextureLibrary::Register(std::string(HorizonLine), MakeHorizonLine);
        TextureLibrary::Register(std::string(PitchLadder), MakePitchLadder);
    });
}

std::shared_ptr<Engine::Texture2D> HudTextures::Get(std::string_view name) {
    Register();
    return Engine::TextureLibrary::Get(name);
}
