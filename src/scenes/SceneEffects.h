#pragma once
// The timed effects as the scenes place them: the menu's staged reveal of its buttons, its music and the
// hangar camera that turns around the jet on its stand, a mission's radio voice lines, start texts
// and double tap that hides the guidance markers, and the radar on the air base.

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
class World;
} // namespace Engine

namespace SceneEffects {

// The named children of `panel` come alive one after another, `step` seconds apart: a pulse and a tick.
void MenuReveal(Engine::World& world, Engine::Transform& panel, const std::vector<std::string>& names, float step);
// `camera` turns about `pivot`'s vertical axis, slowly by itself and with a drag of the finger or mouse.
void HangarCameraOrbit(Engine::World& world, Engine::GameObject& camera, const Engine::Vector3& pivot);
// The voice lines after the start, the start texts (on `hud`), and a double tap that hides or shows `markers`.
// Returns what makes the start (the banner, its texts, the radio), inactive: they begin when the
// game flow switches them on.
std::vector<Engine::GameObject*> MissionStart(Engine::World& world, Engine::Transform& hud, Engine::GameObject* markers);
// The menus' music, looping in the Music group (the player's music volume) under the clicks.
Engine::GameObject* MenuMusic(Engine::World& world);
// A dark plate under a radar drawn `size` screen pixels square, `margin` pixels in from the top
// right corner (as RadarSystem places it there), on a canvas of its own under every other.
Engine::GameObject* RadarBacking(Engine::World& world, float size, Engine::Vector2 margin);
// A mast with a turning radar antenna standing at `ground`.
Engine::GameObject* RadarMast(Engine::World& world, Engine::Transform& parent, const Engine::Vector3& ground);

} // namespace SceneEffects
