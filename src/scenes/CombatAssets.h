#pragma once
// The art the combat templates share, made in code once and then reused: meshes in their colours,
// the game's synthesized sounds (art/GameSounds.h) of guns, missiles, hits, kills, blasts and
// engines, and the crosshair and lock markers.

#include "platform/audio/AudioClip.h"
#include "platform/math/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <string>

class CombatAssets {
public:
    // A box or a cylinder mesh of that size and colour, one per distinct request. Cylinders and
    // cones stand along +Y like every primitive.
    static std::shared_ptr<Engine::Mesh> Box(const Engine::Vector3& size, const Engine::Color& color);
    static std::shared_ptr<Engine::Mesh> Cylinder(float radius, float height, const Engine::Color& color);
    static std::shared_ptr<Engine::Mesh> Cone(float radius, float height, const Engine::Color& color);
    static std::shared_ptr<Engine::Mesh> Sphere(float radius, const Engine::Color& color);

    static Engine::AudioClipRef GunShot();
    static Engine::AudioClipRef MissileLaunch();
    static Engine::AudioClipRef HitMade();    // a round of the player's striking an enemy
    static Engine::AudioClipRef HitTaken();   // the player's jet struck
    static Engine::AudioClipRef Kill();       // an enemy jet destroyed
    static Engine::AudioClipRef Blast();
    static Engine::AudioClipRef Reloading();
    static Engine::AudioClipRef Reloaded();
    static Engine::AudioClipRef EngineLoop();   // a jet engine's loop
    static Engine::AudioClipRef LockWarning();   // a missile locked on to the player, looped

    static std::shared_ptr<Engine::Texture2D> Crosshair();
    static std::shared_ptr<Engine::Texture2D> LockOnMarker();
    static std::shared_ptr<Engine::Texture2D> LockedMarker();
    static std::shared_ptr<Engine::Texture2D> ChosenTargetMarker();
};
