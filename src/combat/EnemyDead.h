#pragma once
// An enemy aircraft's reaction to its death: none on the game (the kill's coins come from its
// DamageManager).

#include "combat/FlightOnDead.h"

class EnemyDead : public FlightOnDead {
public:
    void OnDead(Engine::Ref<Engine::GameObject> killer) override;
};
