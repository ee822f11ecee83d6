#pragma once
// The mission's arrangeable controls: the on-screen stick ("Movement") and fire button ("Fire")
// get places of their own, and they, the camera button ("Zoom") and the gun's reload note
// ("Reload") follow the stored layout; the settings panel gets a CONTROLS button that opens the
// Controls screen over the paused mission.

namespace Engine {
class Transform;
class World;
} // namespace Engine

class GameManager;
class LevelManager;

namespace MissionControls {

void Fit(Engine::World& world, Engine::Transform& canvas, GameManager& flow, LevelManager& levels);

} // namespace MissionControls
