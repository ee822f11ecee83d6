/*
 * Holds the chosen view as one flag: Start seeds it, the key or button flips it, and Apply passes
 * it to both cameras.
 */
#include "scenes/RenderTestViews.h"

#include "platform/input/Input.h"

using namespace Engine;

// The name must match the string given to AddHandler.
RenderTestViews::RenderTestViews() { Receive("btn_SwitchCamera", &RenderTestViews::btn_SwitchCamera); }

void RenderTestViews::Start() {
    _cockpit = startInCockpit;
    Apply();
}

void RenderTestViews::Update() {
    if (Input::GetKeyDown(KeyCode::C)) btn_SwitchCamera();
}

void RenderTestViews::btn_SwitchCamera() {
    _cockpit = !_cockpit;
    Apply();
}

void RenderTestViews::Apply() {
    if (Camera* c = chase.get()) c->SetEnabled(!_cockpit);
    if (Camera* c = cockpit.get()) c->SetEnabled(_cockpit);
}
