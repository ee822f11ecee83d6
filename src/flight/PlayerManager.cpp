/*
 * Looks up its sibling components in Awake and uses them in Start, where a scene without a camera
 * rig ends the hand-over early.
 */
#include "flight/PlayerManager.h"

#include "flight/FlightView.h"
#include "flight/PlayerController.h"
#include "platform/runtime/World.h"

void PlayerManager::Awake() {
    Indicate = GetComponent<IndicatorBase>();
    PlayerControl = GetComponent<PlayerController>();
}

void PlayerManager::Start() {
    FlightView* view = Engine::Object::FindObjectOfType<FlightView>();
    IndicatorBase* indicator = Indicate.get();
    if (!view) return;
    // A jet without an indicator still hands over its rear view.
    if (indicator)
        for (const auto& camera : indicator->CockpitCamera)
            if (Engine::Camera* c = camera.get()) view->AddCamera(&c->gameObject());
    if (Engine::Camera* rear = RearView.get()) view->AddCamera(&rear->gameObject());
}
