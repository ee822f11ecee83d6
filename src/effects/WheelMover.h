#pragma once
// Spins a prop (a radar dish, a propeller): each frame it turns about its local x, then y, then z
// axis, those that are set, by `direction` × `turnSpeed` degrees. Per frame, not per second.

#include "platform/runtime/Component.h"

class WheelMover : public Engine::Component {
public:
    float turnSpeed = 10.0f;   // degrees per frame
    bool X = false, Y = false, Z = false;
    float direction = 1.0f;

    void Update() override;
};
