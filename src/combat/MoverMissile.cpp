/*
 * Steers by turning the nose and lets the physics step carry the body along it: Update sets the
 * direction, FixedUpdate the velocity. Target links steering and search, since Home clears it when
 * the target leaves the cone, which lets a seeker search again. Start must run first, because
 * FixedUpdate does nothing without the body and the fuse counts from timeCount.
 */
#include "combat/MoverMissile.h"

#include "combat/Damage.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace {
constexpr float kFarAway = 2147483648.0f;
// The missile detonates this long before it would silently expire.
constexpr float kFuseLead = 0.5f;
}

void MoverMissile::Start() {
    _body = GetComponent<Engine::Rigidbody>();
    timeCount = Engine::Time::time();
    Destroy(&gameObject(), LifeTime);
}

void MoverMissile::FixedUpdate() {
    Engine::Rigidbody* body = _body.get();
    if (!body) return;
    const float step = Engine::Time::fixedDeltaTime();
    // The velocity is built afresh each step, so the jitter does not add up from step to step.
    Engine::Vector3 velocity = transform().forward() * Speed * step;
    velocity.x += Engine::Random::Range(-Noise.x, Noise.x);
    velocity.y += Engine::Random::Range(-Noise.y, Noise.y);
    velocity.z += Engine::Random::Range(-Noise.z, Noise.z);
    body->SetVelocity(velocity);
    if (Speed < SpeedMax) Speed += SpeedMult * step;
}

void MoverMissile::Update() {
    if (Engine::Time::time() >= timeCount + LifeTime - kFuseLead)
        if (auto* damage = GetComponent<Damage>()) damage->Active();
    if (Engine::GameObject* aim = Target.get()) Home(*aim);
    if (Seeker) Seek();
}

void MoverMissile::Decoy(Engine::GameObject* flare) {
    Target = flare;
    Seeker = false;
    locked = true;
    decoyed = true;
}

void MoverMissile::Home(Engine::GameObject& aim) {
    const Engine::Vector3 toward = Engine::TransformOf(aim).position() - transform().position();
    const Engine::Quaternion wanted = Engine::Quaternion::LookRotation(toward, Engine::Vector3::up);
    // Slerp covers a share of the remaining angle: a 0.02 s frame with Damping 3 turns 6 percent
    // of it, so the turn slows as the nose nears the target.
    transform().SetRotation(
        Engine::Quaternion::Slerp(transform().rotation(), wanted, Engine::Time::deltaTime() * Damping));
    // The cone is tested with the nose already turned this frame; 0.5 allows up to 60 degrees.
    if (Engine::Vector3::Dot(toward.normalized(), transform().forward()) < TargetLockDirection) Target = nullptr;
}

void MoverMissile::Seek() {
    if (timetorock <= DurationLock) {
        timetorock += 1;
        return;
    }
    if (!locked && !Target) {
        const Engine::Vector3 position = transform().position();
        const Engine::Vector3 forward = transform().forward();
        // Kept across all tags, so the nearest object of any tag wins.
        float best = kFarAway;
        for (const std::string& tag : TagsOf(TargetTag))
            for (Engine::GameObject* candidate : Engine::Object::FindGameObjectsWithTag(tag)) {
                const Engine::Vector3 toward = Engine::TransformOf(*candidate).position() - position;
                const float distance = toward.magnitude();
                if (Engine::Vector3::Dot(toward.normalized(), forward) < TargetLockDirection) continue;
                if (distance >= static_cast<float>(DistanceLock)) continue;
                locked = true;
                if (distance < best) {
                    best = distance;
                    Target = candidate;
                }
            }
    }
    // Without this reset a seeker that lost its target would never pass the search condition above
    // again.
    if (!Target) locked = false;
}
