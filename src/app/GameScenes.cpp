#include "app/GameScenes.h"

#include "art/GameArt.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"
#include "scenes/BootScene.h"
#include "scenes/RenderTestScene.h"
#include "scenes/SandboxScene.h"

void RegisterGameScenes(Engine::World& world) {
    Art::RegisterGameArt();
    world.RegisterScene("Boot", BuildBootScene);
    world.RegisterScene(SandboxScene::kName, [](Engine::World& w) { SandboxScene::Build(w); });
    world.RegisterScene(SandboxScene::kMissileName, SandboxScene::BuildMissileRange);
    world.RegisterScene("MainMenu", [](Engine::World&) { Engine::Debug::Log("MainMenu: no menu content yet"); });
    world.RegisterScene("RenderTest", BuildRenderTestScene);
    world.RegisterScene("RenderTestCockpit", BuildRenderTestCockpitScene);
}
