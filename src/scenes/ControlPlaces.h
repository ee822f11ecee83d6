#pragma once
// Where the mission's arrangeable controls stand before the player moves them, in the reference
// pixels of a 1280 x 720 canvas. The mission's HUD and the Controls screen both build them from
// here, so a handle dropped on the screen is where the control appears in play.

#include "platform/math/Vector2.h"

#include <string>

namespace Engine {
class GameObject;
class Transform;
class World;
} // namespace Engine

namespace ControlPlaces {

struct Place {
    Engine::Vector2 anchor;   // also the pivot unless `centred`
    Engine::Vector2 size;
    Engine::Vector2 offset;
    bool centred;             // pivot in the middle (the on-screen stick and fire button)
};

// The on-screen stick's base and the fire button, as the touch-controls kit places them.
inline constexpr Place kMovement{{0, 0}, {160, 160}, {116, 116}, true};
inline constexpr Place kFire{{1, 0}, {128, 128}, {-100, 100}, true};
// The mission's camera button and the gun's reload note.
inline constexpr Place kZoom{{1, 1}, {110, 48}, {-296, -78}, false};
inline constexpr Place kReload{{0.5f, 1}, {600, 20}, {0, -148}, false};

// An empty screen element at `place`.
Engine::GameObject* Make(Engine::World& world, const std::string& name, Engine::Transform& parent, const Place& place);

} // namespace ControlPlaces
