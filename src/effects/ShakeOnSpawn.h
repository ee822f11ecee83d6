#pragma once
// Shakes the chase camera when its object appears (a blast, a wreck, the strike of a round): by
// Strength at the camera, less the farther off it is, nothing from Radius on. A hit taken strikes
// the player's own jet, right by the camera; a hit made is far off and is not felt.

#include "platform/runtime/Component.h"

class ShakeOnSpawn : public Engine::Component {
public:
    float Strength = 0.5f;   // 0..1, see FlightView::AddShake
    float Radius = 100.0f;   // world units

    void Start() override;
};
