#pragma once
// Removes its object LifeTime seconds after it starts.

#include "platform/runtime/Component.h"

class DeadTime : public Engine::Component {
public:
    float LifeTime = 3.0f;   // seconds

    void Start() override;
};
