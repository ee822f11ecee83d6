/*
 * Hands out shared meshes, sounds and marker textures. A mesh request becomes a text key of shape,
 * dimensions and colour, and goes through one cache that makes the mesh on first request and
 * returns the same pointer afterwards, so callers must not alter what they get. Sounds and
 * textures are looked up by name in their libraries; the two markers drawn here register their
 * generator just before their first lookup.
 */
#include "scenes/CombatAssets.h"

#include "platform/audio/SoundLibrary.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/TextureGenerator.h"
#include "platform/render/TextureLibrary.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <cmath>
#include <mutex>

using Engine::Color;
using Engine::Mesh;

namespace {

// Meshes are immutable once made, so every jet of a kind draws the same ones.
std::shared_ptr<Mesh> Cached(const std::string& key, const std::function<std::shared_ptr<Mesh>()>& make) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Mesh>> meshes;
    // Held while make runs, so two threads asking for the same key get one mesh. The mutex is not
    // recursive: make must not call Cached itself.
    std::lock_guard lock(mutex);
    auto& slot = meshes[key];
    // An empty slot means a new key. make must return a mesh, not null, as its name is set at
    // once; the combat templates name child objects after it.
    if (!slot) {
        slot = make();
        slot->name = key;
    }
    return slot;
}

std::string Key(const char* shape, float a, float b, float c, const Color& color) {
    return fmt::format("{}:{}x{}x{}:{},{},{},{}", shape, a, b, c, color.r, color.g, color.b, color.a);
}

// A square outline, `thickness` pixels wide, with its corners left open.
std::shared_ptr<Engine::Texture2D> Brackets(const std::string& name, int size, float thickness) {
    const float s = static_cast<float>(size);
    return Engine::TextureGenerator::Shape(name, size, size, Color::white, [=](Engine::Vector2 p) {
        // With size 64 and thickness 3, a pixel is drawn within 3 of an edge and only where the
        // other coordinate is below 19.2 or above 44.8. So (1, 10) is drawn, while (1, 32),
        // halfway along a side, stays empty.
        const bool nearEdgeX = p.x < thickness || p.x > s - thickness;
        const bool nearEdgeY = p.y < thickness || p.y > s - thickness;
        const bool cornerX = p.x < s * 0.3f || p.x > s * 0.7f;
        const bool cornerY = p.y < s * 0.3f || p.y > s * 0.7f;
        return (nearEdgeX && cornerY) || (nearEdgeY && cornerX);
    });
}

} // namespace

std::shared_ptr<Mesh> CombatAssets::Box(const Engine::Vector3& size, const Color& color) {
    return Cached(Key("box", size.x, size.y, size.z, color), [&] { return Engine::PrimitiveMeshes::Box(size, color); });
}

std::shared_ptr<Mesh> CombatAssets::Cylinder(float radius, float height, const Color& color) {
    // The 12 is the same for every cylinder, so it is not in the key; if it varied, it would have
    // to be.
    return Cached(Key("cylinder", radius, height, 0, color),
                  [&] { return Engine::PrimitiveMeshes::Cylinder(radius, height, 12, color); });
}

std::shared_ptr<Mesh> CombatAssets::Cone(float radius, float height, const Color& color) {
    return Cached(Key("cone", radius, height, 0, color), [&] { return Engine::PrimitiveMeshes::Cone(radius, height, 12, color); });
}

std::shared_ptr<Mesh> CombatAssets::Sphere(float radius, const Color& color) {
    return Cached(Key("sphere", radius, 0, 0, color), [&] { return Engine::PrimitiveMeshes::Sphere(radius, 12, 6, color); });
}

Engine::AudioClipRef CombatAssets::GunShot() { return Engine::SoundLibrary::Get("gun"); }
Engine::AudioClipRef CombatAssets::MissileLaunch() { return Engine::SoundLibrary::Get("missile"); }
Engine::AudioClipRef CombatAssets::HitMade() { return Engine::SoundLibrary::Get("hitmade"); }
Engine::AudioClipRef CombatAssets::HitTaken() { return Engine::SoundLibrary::Get("hittaken"); }
Engine::AudioClipRef CombatAssets::Kill() { return Engine::SoundLibrary::Get("kill"); }
Engine::AudioClipRef CombatAssets::Blast() { return Engine::SoundLibrary::Get("explosion"); }
Engine::AudioClipRef CombatAssets::Reloading() { return Engine::SoundLibrary::Get("reload"); }
Engine::AudioClipRef CombatAssets::Reloaded() { return Engine::SoundLibrary::Get("reloaded"); }
Engine::AudioClipRef CombatAssets::EngineLoop() { return Engine::SoundLibrary::Get("engine"); }
Engine::AudioClipRef CombatAssets::LockWarning() { return Engine::SoundLibrary::Get("lockwarning"); }

std::shared_ptr<Engine::Texture2D> CombatAssets::Crosshair() { return Engine::TextureLibrary::Get("crosshair"); }

std::shared_ptr<Engine::Texture2D> CombatAssets::LockOnMarker() { return Engine::TextureLibrary::Get("ring"); }

// The target the player picked: an amber diamond outline, larger than the lock's brackets, so both
// read when they sit on the same jet.
std::shared_ptr<Engine::Texture2D> CombatAssets::ChosenTargetMarker() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        Engine::TextureLibrary::Register("chosentarget", [] {
            constexpr float kSize = 80.0f, kHalf = kSize / 2.0f, kThickness = 3.5f;
            return Engine::TextureGenerator::Shape("chosentarget", 80, 80, Color{1.0f, 0.72f, 0.15f, 1.0f}, [](Engine::Vector2 p) {
                // Distance from the centre summed over both axes, which is constant along a
                // diamond's sides. The band runs from about 34.07 to 39; the factor 1.41 turns the
                // thickness measured across a slanted side into one along an axis.
                const float d = std::fabs(p.x - kHalf) + std::fabs(p.y - kHalf);
                return d <= kHalf - 1.0f && d >= kHalf - 1.0f - kThickness * 1.41f;
            });
        });
    });
    return Engine::TextureLibrary::Get("chosentarget");
}

std::shared_ptr<Engine::Texture2D> CombatAssets::LockedMarker() {
    static std::once_flag registered;
    std::call_once(registered, [] { Engine::TextureLibrary::Register("lockbrackets", [] { return Brackets("lockbrackets", 64, 3.0f); }); });
    return Engine::TextureLibrary::Get("lockbrackets");
}
