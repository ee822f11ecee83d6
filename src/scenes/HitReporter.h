#pragma once
// Writes a log line for every "ApplyDamage" its object receives: how much, from whom, and the hit
// points left. Sits after the object's DamageManager, so the hit has already counted. The
// free-flight range puts one on the player's jet.

#include "combat/DamagePackage.h"
#include "platform/runtime/Component.h"

#include <functional>

class HitReporter : public Engine::Component {
public:
    HitReporter();
    // Called after each line; may be empty.
    std::function<void()> onHit;

    void Report(DamagePackage package);
};
