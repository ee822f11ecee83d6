#pragma once
// Turns its object about the world's up axis, as a jet shown on a stand.

#include "platform/runtime/Component.h"

class TurnTable : public Engine::Component {
public:
    float degreesPerSecond = 30.0f;   // of game time

    void Update() override;
};
