#pragma once
// A marker flag, cleared when the component starts; nothing in the game reads it.

#include "platform/runtime/Component.h"

class Ponit : public Engine::Component {
public:
    bool Assigned = false;

    void Start() override { Assigned = false; }
};
