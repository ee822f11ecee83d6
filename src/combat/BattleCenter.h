#pragma once
// Marks the centre of a battle: the enemy AI keeps within its leash around it and, with FixedFloor,
// never places its target point below the centre's height (except while chasing a target).

#include "platform/runtime/Component.h"

class BattleCenter : public Engine::Component {
public:
    bool FixedFloor = true;
};
