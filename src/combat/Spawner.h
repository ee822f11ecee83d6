#pragma once
// A placement marker: hides its own renderer when it starts and does nothing else.

#include "platform/runtime/Component.h"

class Spawner : public Engine::Component {
public:
    void Start() override;
};
