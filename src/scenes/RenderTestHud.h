#pragma once
// The render test's immediate-mode HUD: a crosshair in the middle of the screen, a lock marker
// that follows the target through the camera on screen, and a line of text. Fire1 (Space, the left
// mouse button, the on-screen button, the pad) plays the gun and flashes the muzzle.

#include "platform/runtime/Component.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Ref.h"

class RenderTestHud : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Engine::ParticleSystem> muzzleFlash;
    float crosshairSize = 64.0f;   // pixels on a 720-pixel-high screen

    void Update() override;
    void OnGUI() override;

    int shotsFired() const { return _shots; }

private:
    int _shots = 0;
};
