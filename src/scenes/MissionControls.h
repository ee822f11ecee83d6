#pragma once
// The mission's arrangeable controls: the on-screen stick ("Movement") and fire button ("Fire")
// get places of their own, and they, the camera button ("Zoom") and the gun's reload note
// ("Reload") follow the stored layout; the settings panel gets a CONTROLS button that opens the
// Controls screen over the paused mission. The fire button carries NEXT TARGET above it (missile
// jet only) and FLARES beside it, which move with it.

namespace Engine {
class Text;
class Transform;
class World;
} // namespace Engine

class GameManager;
class LevelManager;

namespace MissionControls {

// Returns the FLARES button's label, which shows the count left (none without on-screen controls).
Engine::Text* Fit(Engine::World& world, Engine::Transform& canvas, GameManager& flow, LevelManager& levels);

} // namespace MissionControls
