#pragma once
// "Controls": the Controls screen on its own, over a still of a mission (the desert, the gun jet
// ahead of the camera), reached from the main menu's settings; Back returns to "MainMenu".

namespace Engine {
class World;
}

namespace ControlsScene {

inline constexpr const char* kName = "Controls";

void Build(Engine::World& world);
// Starts making the desert's ground and large meshes on worker threads, for Build to take.
void WarmUp();

} // namespace ControlsScene
