#pragma once
// Casts the aiming rays of every current launcher together, once per fixed step, after all
// FixedUpdates of the step. A physics query first brings the simulation up to date with every
// transform moved since the last query; cast from each launcher's own FixedUpdate, the rays would
// alternate with the flight models turning their jets, and each would pay for that again. Cast
// together they pay for it once.
//
// A launcher that shows its aim casts every step. One that does not (an enemy's) only needs to
// know whether its targets are in the sights, so its ray is cast only when one of them could be on
// it, judged without a query; a long ray through a dense fight costs far more than the test.

#include "platform/runtime/EngineModule.h"
#include "platform/runtime/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Collider;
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
    // Whether one of the launcher's targets could be what its ray meets first.
    bool TargetMayBeInSights(const WeaponLauncher& launcher);
    // The colliders of the active objects with `tag`, gathered once a step for every launcher.
    const std::vector<Engine::Collider*>& CollidersTagged(const std::string& tag);

    std::vector<Engine::Ref<WeaponLauncher>> _launchers;   // in the order they were enabled
    std::vector<std::pair<std::string, std::vector<Engine::Collider*>>> _tagged;   // this step's
};
