#pragma once
// Flies its object straight along its forward axis at a steady speed with a gentle rocking bank,
// so the render test shows motion (trails, tracers) without any flight model.

#include "platform/runtime/Component.h"

class RenderTestFlight : public Engine::Component {
public:
    float speed = 40.0f;       // world units per second
    float bankDegrees = 6.0f;  // amplitude of the rocking
    float bankPeriod = 6.0f;   // seconds
    float phase = 0.0f;        // seconds

    void Start() override;
    void Update() override;

private:
    float _heading = 0.0f;
    float _pitch = 0.0f;
};
