#pragma once
// One push and one spin for a physics body when it starts (wreckage thrown by a blast). With
// `RandomForce` each component c of `Force` is first drawn anew in [-|c|, |c|]; `RandomTurque` does
// the same for `TurqueForce`. Nothing happens on an object without a rigid body.

#include "platform/math/Vector3.h"
#include "platform/runtime/Component.h"

class AddForce : public Engine::Component {
public:
    Engine::Vector3 Force;
    bool RandomForce = false;
    Engine::Vector3 TurqueForce;
    bool RandomTurque = false;

    void Start() override;
};
