#pragma once
// A light that fades, as a muzzle flash does: each frame its intensity falls by `LightMult` × the
// frame time, down to 0. Nothing happens on an object without a light.

#include "platform/runtime/Component.h"

class FlashLight : public Engine::Component {
public:
    float LightMult = 2.0f;   // intensity per second

    void Update() override;
};
