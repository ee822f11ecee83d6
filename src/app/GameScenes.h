#pragma once

namespace Engine {
class World;
}

// Registers every scene of the game with the world, and names the first one.
void RegisterGameScenes(Engine::World& world);
inline constexpr const char* kFirstScene = "Boot";
