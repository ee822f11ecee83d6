/*
 * Tests each new contact by the other object's tag and, on a match, plays a sound and sends this
 * object's components a damage message, so a crash takes the same route as a projectile hit.
 */
#include "combat/FlightOnHit.h"

#include "combat/DamagePackage.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/math/Random.h"

#include <algorithm>

void FlightOnHit::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject* other = collision.gameObject;
    if (!other) return;
    const std::string& otherTag = Engine::TagOf(*other);
    // Rewritten for each object touched, so a harmless contact sets it back to false.
    hit = otherTag != AirportTag && std::find(Tag.begin(), Tag.end(), otherTag) != Tag.end();
    if (!hit) return;
    if (!SoundOnHit.empty())
        if (const auto& clip = SoundOnHit[Engine::Random::Range(0, static_cast<int>(SoundOnHit.size()))])
            Engine::AudioSource::PlayClipAtPoint(clip, transform().position());
    SendMessage(kApplyDamageMessage, DamagePackage{Damage, other});
}
