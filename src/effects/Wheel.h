#pragma once
// Turns its object by the Euler angles `Axis` in its local space every fixed physics step.

#include "platform/math/Vector3.h"
#include "platform/runtime/Component.h"

class Wheel : public Engine::Component {
public:
    Engine::Vector3 Axis{1.0f, 1.0f, 1.0f};   // degrees per physics step

    void FixedUpdate() override;
};
