#pragma once
// The base of an aircraft's reaction to its own death: the receiver of "OnDead", which carries the
// killer (the Owner of the package that caused the death; may be none). Does nothing itself.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class FlightOnDead : public Engine::Component {
public:
    FlightOnDead();
    virtual void OnDead(Engine::Ref<Engine::GameObject> killer);
};
