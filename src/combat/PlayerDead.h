#pragma once
// The player's aircraft's reaction to its death: the mission is lost, whoever the killer was.
// Runs before the wreck is spawned and the aircraft removed.

#include "combat/FlightOnDead.h"

class PlayerDead : public FlightOnDead {
public:
    void OnDead(Engine::Ref<Engine::GameObject> killer) override;
};
