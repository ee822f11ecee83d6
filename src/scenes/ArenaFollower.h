#pragma once
// Keeps its object over the player's jet, at its own height, so the free-flight range (its battle
// centre and the spawner riding on it) goes wherever the player flies.

#include "platform/runtime/Component.h"

class ArenaFollower : public Engine::Component {
public:
    void LateUpdate() override;
};
