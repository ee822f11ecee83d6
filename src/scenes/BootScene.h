#pragma once

namespace Engine {
class World;
}

// Builds the first scene: the persistent singletons, each on its own root object, the main-thread
// dispatcher and the splash screen.
void BuildBootScene(Engine::World& world);

// The persistent singletons and the dispatcher alone; a scene entered without Boot (--scene) brings
// them up through EnsurePersistentSingletons when they are not there yet.
void BuildPersistentSingletons(Engine::World& world);
void EnsurePersistentSingletons(Engine::World& world);
// What the Boot scene keeps for the whole run, without its splash: the persistent singletons and the
// diagnostics (the clock keys, the crash reports, the save notice). A replay starts from these.
void BuildPersistentObjects(Engine::World& world);
