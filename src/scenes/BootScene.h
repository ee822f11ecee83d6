#pragma once

namespace Engine {
class World;
}

// Builds the first scene: the persistent singletons, each on its own root object, the main-thread
// dispatcher and the splash screen.
void BuildBootScene(Engine::World& world);
