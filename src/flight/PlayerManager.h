#pragma once
// Sits on the player's jet next to its PlayerController and aircraft indicator, and hands the jet's
// cockpit cameras (listed by the indicator), then its look-back camera, to the camera rig when the
// mission starts. Its object is also what the rig follows when the scene names no target.

#include "flight/IndicatorBase.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Engine {
class Camera;
}

class PlayerController;

class PlayerManager : public Engine::Component {
public:
    Engine::Ref<PlayerController> PlayerControl;   // found when created, on the same object
    Engine::Ref<IndicatorBase> Indicate;           // found when created, on the same object; optional
    Engine::Ref<Engine::Camera> RearView;          // the look-back view, last in the cycle; optional

protected:
    void Awake() override;
    void Start() override;
};
