/*
 * Everything happens once, in Start: it collects the colliders around the centre, plays a sound
 * and pushes the rigidbodies it finds. Force and Radius must therefore be set before the component
 * starts.
 */
#include "combat/Explosion.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kBlastUpwardsModifier = 3.0f;
}

void Explosion::Start() {
    const Engine::Vector3 centre = transform().position();
    const auto colliders = Engine::Physics::OverlapSphere(centre, static_cast<float>(Radius));
    // An empty list offers no index to draw, and an empty slot plays nothing.
    if (!Sounds.empty())
        if (const auto& clip = Sounds[Engine::Random::Range(0, static_cast<int>(Sounds.size()))])
            Engine::AudioSource::PlayClipAtPoint(clip, centre);
    for (Engine::Collider* collider : colliders) {
        if (!collider || !collider->IsAlive()) continue;
        // Colliders without a Rigidbody, such as fixed scenery, are left alone.
        if (auto* body = collider->GetComponent<Engine::Rigidbody>())
            body->AddExplosionForce(static_cast<float>(Force), centre, static_cast<float>(Radius), kBlastUpwardsModifier);
    }
}
