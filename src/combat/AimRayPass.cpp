/*
 * Goes through the registered launchers each physics step and has each active one either cast its
 * ray or aim at nothing. The choice rests on a cheap test against colliders gathered by tag, which
 * launchers share through `_tagged` for that step. Launchers are held by Ref, so destroyed ones
 * are skipped and swept out afterwards.
 */
#include "combat/AimRayPass.h"

#include "combat/WeaponLauncher.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

#include <algorithm>

AimRayPass& AimRayPass::Of(Engine::World& world) {
    if (AimRayPass* existing = world.GetModule<AimRayPass>()) return *existing;
    return *world.AddModule(std::make_unique<AimRayPass>());
}

void AimRayPass::Add(WeaponLauncher& launcher) { _launchers.emplace_back(&launcher); }

void AimRayPass::Remove(WeaponLauncher& launcher) {
    // Also drops entries whose launcher is already gone.
    std::erase_if(_launchers, [&](const Engine::Ref<WeaponLauncher>& l) { return !l || l.get() == &launcher; });
}

void AimRayPass::PhysicsStep(float) {
    // The lists hold raw pointers, which may not outlive the step they were gathered in.
    _tagged.clear();
    bool gone = false;
    for (size_t i = 0; i < _launchers.size(); ++i) {   // a ray never adds or removes a launcher
        WeaponLauncher* launcher = _launchers[i].get();
        if (!launcher) {
            gone = true;
            continue;
        }
        if (!launcher->OnActive) continue;
        if (launcher->ShowsAim() || TargetMayBeInSights(*launcher))
            launcher->CastAimRay();
        else
            launcher->AimAtNothing();
    }
    // Erasing waits until the loop is done, since it would shift the entries still to be visited.
    if (gone) std::erase_if(_launchers, [](const Engine::Ref<WeaponLauncher>& l) { return !l; });
}

// While the aim is on a target the ray is cast whatever the test says: a ray that meets the
// launcher's own projectile keeps the last aim, and only the real ray can tell.
bool AimRayPass::TargetMayBeInSights(const WeaponLauncher& launcher) {
    const auto& tags = TagsOf(launcher.TargetTag);
    if (Engine::GameObject* aimed = launcher.AimObject.get())
        for (const std::string& tag : tags)
            if (Engine::HasTag(*aimed, tag)) return true;
    const Engine::Vector3 origin = launcher.transform().position();
    const Engine::Vector3 forward = launcher.transform().forward();
    const float reach = static_cast<float>(launcher.MaxAimRange);
    for (const std::string& tag : tags)
        for (const Engine::Collider* collider : CollidersTagged(tag))
            if (Engine::Physics::RayMayMeet(origin, forward, reach, *collider)) return true;
    return false;
}

const std::vector<Engine::Collider*>& AimRayPass::CollidersTagged(const std::string& tag) {
    // A tag with no colliders is stored too, so its empty list is found here and not gathered
    // again.
    for (const auto& [known, colliders] : _tagged)
        if (known == tag) return colliders;
    std::vector<Engine::Collider*> colliders;
    for (Engine::GameObject* object : Engine::Object::FindGameObjectsWithTag(tag))
        for (Engine::Collider* collider : Engine::ComponentsOf<Engine::Collider>(*object)) colliders.push_back(collider);
    // Adding another tag can move the stored lists, so the reference holds only until the next
    // call with a new tag. The caller finishes one tag before asking for the next.
    return _tagged.emplace_back(tag, std::move(colliders)).second;
}
