#pragma once
// The render test's two views of the player's jet, chase and cockpit: C (or the camera button,
// or the pad's camera button) switches between them.

#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class RenderTestViews : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> chase;
    Engine::Ref<Engine::Camera> cockpit;
    bool startInCockpit = false;

    RenderTestViews();
    void Start() override;
    void Update() override;
    void btn_SwitchCamera();
    bool cockpitView() const { return _cockpit; }

private:
    void Apply();
    bool _cockpit = false;
};
