#include "app/GameScenes.h"

#include "platform/World.h"

void RegisterGameScenes(Engine::World& world) {
    // The first scene holds the persistent singletons and the splash screen.
    world.RegisterScene("Boot", [](Engine::World&) {});
}
