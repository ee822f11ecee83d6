/*
 * Fills the world's table of scenes, pairing each name with a builder and, for the heavier scenes,
 * a warm-up under the same name. Nothing is built here: the builders run when a scene is loaded by
 * its name. The environment previews are the one kind built in this code, from the shared mission
 * environment plus a fixed camera.
 */
#include "app/GameScenes.h"

#include "art/GameArt.h"

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "scenes/BootScene.h"
#include "scenes/ControlsScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/LoadingScreenScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MissionEnvironment.h"
#include "scenes/RenderTestScene.h"
#include "scenes/SandboxScene.h"
#include "scenes/TrainingScene.h"

#include <fmt/format.h>

namespace {

// A mission environment seen from high up, across the base towards its hills: north over the plain
// in the desert and the hills, south-west from over the sea on the snowy coast.
void BuildEnvironmentPreview(Engine::World& world, int variant) {
    Engine::World::BuildScope scope(world);
    BuildMissionEnvironment(world, variant);
    Engine::GameObject* view = world.CreateGameObject("PreviewCamera");
    view->SetTag("MainCamera");
    const bool south = variant == 3;
    const Engine::Vector3 eye = south ? Engine::Vector3{2400.0f, 480.0f, 5200.0f} : Engine::Vector3{-900.0f, 420.0f, -2200.0f};
    const Engine::Vector3 look = south ? Engine::Vector3{-900.0f, 60.0f, -1200.0f} : Engine::Vector3{300.0f, 120.0f, 3000.0f};
    // The view direction is target minus eye: {1200, -300, 5200} for the northward view and
    // {-3300, -420, -6400} for variant 3, both tilted slightly down.
    view->transform().SetPositionAndRotation(eye, Engine::Quaternion::LookRotation(look - eye, Engine::Vector3::up));
    auto* camera = view->AddComponent<Engine::Camera>();
    // The target of variant 3 lies about 7200 units from the eye, so a much shorter far plane
    // would cut off what the camera is aimed at.
    camera->farClipPlane = 8000.0f;
}

} // namespace

void RegisterGameScenes(Engine::World& world) {
    Art::RegisterGameArt();
    // The same text as kFirstScene in the header; the two have to change together.
    world.RegisterScene("Boot", BuildBootScene);
    world.RegisterScene(SandboxScene::kName, [](Engine::World& w) { SandboxScene::Build(w); });
    world.RegisterScene(MainMenuScene::kName, MainMenuScene::Build);
    world.RegisterScene(LevelSelectionScene::kName, LevelSelectionScene::Build);
    world.RegisterScene(LoadingScreenScene::kName, LoadingScreenScene::Build);
    // RunReplay loads this scene by the literal "GamePlay", so a new name has to be changed there
    // as well.
    world.RegisterScene(GamePlayScene::kName, [](Engine::World& w) { GamePlayScene::Build(w); });
    world.RegisterSceneWarmUp(GamePlayScene::kName, GamePlayScene::WarmUp);
    world.RegisterScene(SandboxScene::kMissileName, SandboxScene::BuildMissileRange);
    world.RegisterScene(TrainingScene::kName, [](Engine::World& w) { TrainingScene::Build(w); });
    world.RegisterSceneWarmUp(TrainingScene::kName, TrainingScene::WarmUp);
    world.RegisterScene(ControlsScene::kName, ControlsScene::Build);
    world.RegisterSceneWarmUp(ControlsScene::kName, ControlsScene::WarmUp);
    world.RegisterScene("RenderTest", BuildRenderTestScene);
    world.RegisterScene("RenderTestCockpit", BuildRenderTestCockpitScene);
    world.RegisterScene("EffectsTest", BuildEffectsTestScene);
    // Variants count from 1, so the first name is EnvironmentPreview1. The lambda copies the
    // number because it runs long after the loop variable is gone.
    for (int variant = 1; variant <= kMissionEnvironmentCount; ++variant)
        world.RegisterScene(fmt::format("EnvironmentPreview{}", variant),
                            [variant](Engine::World& w) { BuildEnvironmentPreview(w, variant); });
    for (int variant = 1; variant <= kMissionEnvironmentCount; ++variant)
        world.RegisterSceneWarmUp(fmt::format("EnvironmentPreview{}", variant), [variant] { PrepareMissionEnvironment(variant); });
}
