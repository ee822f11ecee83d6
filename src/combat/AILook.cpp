/*
 * Holds one target at a time, turning toward it and firing each frame the nose is close enough.
 * Letting go of the target at the end of Update is what makes the next frame search again, and
 * that search may return the same object with a newly drawn weapon.
 */
#include "combat/AILook.h"

#include "combat/WeaponController.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

using Engine::Quaternion;
using Engine::Vector3;

namespace {
constexpr float kFarAway = 2147483648.0f;
constexpr float kTurnRate = 3.0f;        // per second
// About 26 degrees either side of the nose.
constexpr float kFireCosine = 0.9f;
constexpr float kRetargetSeconds = 3.0f;
}

void AILook::Start() { weapon = GetComponent<WeaponController>(); }

// Nearness is compared within one tag: a later tag with any object replaces an earlier tag's pick.
void AILook::PickTarget() {
    const Vector3 position = transform().position();
    for (const std::string& tag : TagsOf(TargetTag)) {
        float best = kFarAway;
        for (Engine::GameObject* candidate : Object::FindGameObjectsWithTag(tag)) {
            const float distance = Vector3::Distance(position, Engine::TransformOf(*candidate).position());
            if (distance >= best) continue;
            best = distance;
            // The object already held keeps its weapon and its pick time.
            if (target.get() == candidate) continue;
            target = candidate;
            if (WeaponController* w = weapon.get()) indexWeapon = Engine::Random::Range(0, static_cast<int>(w->WeaponLists.size()));
            timeAIattack = Engine::Time::time();
        }
    }
}

void AILook::Update() {
    if (!target) PickTarget();
    Engine::GameObject* aim = target.get();
    if (!aim) return;
    const Vector3 toward = Engine::TransformOf(*aim).position() - transform().position();
    // Turns by a share of the remaining angle, 6% in a 0.02 s frame, so it slows as it lines up.
    transform().SetRotation(Quaternion::Lerp(transform().rotation(), Quaternion::LookRotation(toward, Vector3::up),
                                             Engine::Time::deltaTime() * kTurnRate));
    // The forward direction is read after the turn, so this frame's rotation counts.
    if (Vector3::Dot(toward.normalized(), transform().forward()) > kFireCosine)
        if (WeaponController* w = weapon.get()) w->LaunchWeapon(indexWeapon);
    // A target picked at 10 s is dropped in the first frame after 13 s.
    if (Engine::Time::time() > timeAIattack + kRetargetSeconds) target = nullptr;
}
