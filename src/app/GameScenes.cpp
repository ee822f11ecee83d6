#include "app/GameScenes.h"

#include "art/GameArt.h"

#include "platform/runtime/World.h"
#include "scenes/BootScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/LoadingScreenScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/RenderTestScene.h"
#include "scenes/SandboxScene.h"

void RegisterGameScenes(Engine::World& world) {
    Art::RegisterGameArt();
    world.RegisterScene("Boot", BuildBootScene);
    world.RegisterScene(SandboxScene::kName, [](Engine::World& w) { SandboxScene::Build(w); });
    world.RegisterScene(MainMenuScene::kName, MainMenuScene::Build);
    world.RegisterScene(LevelSelectionScene::kName, LevelSelectionScene::Build);
    world.RegisterScene(LoadingScreenScene::kName, LoadingScreenScene::Build);
    world.RegisterScene("RenderTest", BuildRenderTestScene);
    world.RegisterScene("RenderTestCockpit", BuildRenderTestCockpitScene);
}
