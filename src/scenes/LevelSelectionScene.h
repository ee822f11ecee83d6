#pragma once
// The level-selection screen, composed in code: 24 mission buttons in three rows, one per mission
// group, each with its lock overlay (a bronze, silver or gold padlock by group) and its pick marker,
// the start-mission button that pulses once a mission is picked, and Back.

namespace Engine {
class World;
}

namespace LevelSelectionScene {
inline constexpr const char* kName = "LevelSelection";
void Build(Engine::World& world);
} // namespace LevelSelectionScene
