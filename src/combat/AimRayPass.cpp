#include "combat/AimRayPass.h"

#include "combat/WeaponLauncher.h"
#include "platform/runtime/World.h"

#include <algorithm>

AimRayPass& AimRayPass::Of(Engine::World& world) {
    if (AimRayPass* existing = world.GetModule<AimRayPass>()) return *existing;
    return *world.AddModule(std::make_unique<AimRayPass>());
}

void AimRayPass::Add(WeaponLauncher& launcher) { _launchers.emplace_back(&launcher); }

void AimRayPass::Remove(WeaponLauncher& launcher) {
    std::erase_if(_launchers, [&](const Engine::Ref<WeaponLauncher>& l) { return !l || l.get() == &launcher; });
}

void AimRayPass::PhysicsStep(float) {
    bool gone = false;
    for (size_t i = 0; i < _launchers.size(); ++i) {   // a ray never adds or removes a launcher
        WeaponLauncher* launcher = _launchers[i].get();
        if (!launcher) {
            gone = true;
            continue;
        }
        if (launcher->OnActive) launcher->CastAimRay();
    }
    if (gone) std::erase_if(_launchers, [](const Engine::Ref<WeaponLauncher>& l) { return !l; });
}
