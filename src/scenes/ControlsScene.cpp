#include "scenes/ControlsScene.h"

#include "art/AircraftMeshes.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "scenes/ControlsScreenBuilder.h"
#include "scenes/MenuBackdrop.h"
#include "scenes/MissionEnvironment.h"
#include "shop/ControlsScreen.h"

namespace ControlsScene {

namespace {

// The gun jet low over the desert base, seen from behind as the chase camera sees it.
constexpr int kDesert = 2;
const Engine::Vector3 kJet{0.0f, 160.0f, 0.0f};
const Engine::Vector3 kEye{0.0f, 166.0f, -26.0f};

} // namespace

void WarmUp() { PrepareMissionEnvironment(kDesert); }

void Build(Engine::World& world) {
    Engine::World::BuildScope scope(world);
    Engine::Time::SetTimeScale(1.0f);
    BuildMissionEnvironment(world, kDesert);
    Engine::GameObject* view = world.CreateGameObject("ControlsCamera");
    view->SetTag("MainCamera");
    view->transform().SetPositionAndRotation(kEye, Engine::Quaternion::LookRotation(kJet + Engine::Vector3{0, 2, 60} - kEye,
                                                                                   Engine::Vector3::up));
    view->AddComponent<Engine::Camera>()->farClipPlane = 9000.0f;
    MenuBackdrop::Prop(world, "GunJet", Art::AircraftMeshes::GunJet(), kJet, Engine::Quaternion::Euler(0, 0, -8));

    // The same canvas as the mission's HUD, so the handles stand where the controls do in play.
    Engine::GameObject* canvas = world.CreateGameObject("ControlsCanvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* screen = world.CreateGameObject("ControlsScreen")->AddComponent<ControlsScreen>();
    screen->backScene = "MainMenu";
    ControlsScreenBuilder::Build(world, canvas->transform(), *screen);
}

} // namespace ControlsScene
