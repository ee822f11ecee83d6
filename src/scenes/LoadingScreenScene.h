#pragma once
// The loading screen, composed in code: the game's title, the mission about to start, and the bar
// that LoadingScene fills before the mission scene loads.

namespace Engine {
class World;
}

namespace LoadingScreenScene {
inline constexpr const char* kName = "LoadingScene";
inline constexpr float kStepSeconds = 1.0f;
void Build(Engine::World& world);
} // namespace LoadingScreenScene
