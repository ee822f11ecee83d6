#pragma once
// The menu camera's turn: while the touch kit's "Mouse X" drag axis reads anything but 0 the object
// faces yaw (0, `yaw`, 0), `yaw` growing by the axis × `speedTouch`; otherwise it turns by itself
// about its own vertical axis at `speedRotator` degrees per second of game time. The automatic turn
// is not added to `yaw`, so a new drag carries on from the angle the earlier drags left.

#include "platform/runtime/Component.h"

class CameraRotator : public Engine::Component {
public:
    float speedRotator = 0.0f;   // degrees per second
    float speedTouch = 2.0f;     // degrees per unit of axis
    float yaw = 0.0f;            // degrees

    void Update() override;
};
