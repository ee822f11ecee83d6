#pragma once
// Casts the aiming rays of every current launcher together, once per fixed step, after all
// FixedUpdates of the step. A physics query first brings the simulation up to date with every
// transform moved since the last query; cast from each launcher's own FixedUpdate, the rays would
// alternate with the flight models turning their jets, and each would pay for that again. Cast
// together they pay for it once.

#include "platform/runtime/EngineModule.h"
#include "platform/runtime/Ref.h"

#include <vector>

namespace Engine {
class World;
}
class WeaponLauncher;

class AimRayPass : public Engine::EngineModule {
public:
    // The pass of `world`, added the first time a launcher asks.
    static AimRayPass& Of(Engine::World& world);

    void Add(WeaponLauncher& launcher);
    void Remove(WeaponLauncher& launcher);
    size_t size() const { return _launchers.size(); }

    void PhysicsStep(float fixedDeltaTime) override;

private:
    std::vector<Engine::Ref<WeaponLauncher>> _launchers;   // in the order they were enabled
};
