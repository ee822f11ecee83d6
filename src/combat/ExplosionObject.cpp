/*
 * Start plays the sound, then handles each piece in turn: place it, book its removal, scale it,
 * push it. Offset, force and, with RandomScale, size are drawn anew for each piece, while the
 * rotation is this object's own. Without a template the sound still plays, and a Num of 0 gives no
 * debris.
 */
#include "combat/ExplosionObject.h"

#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"

using Engine::Random;

void ExplosionObject::Start() {
    const Engine::Vector3 centre = transform().position();
    if (!Sounds.empty())
        if (const auto& clip = Sounds[Random::Range(0, static_cast<int>(Sounds.size()))])
            Engine::AudioSource::PlayClipAtPoint(clip, centre);
    if (!DebrisTemplate.valid()) return;
    for (int i = 0; i < Num; ++i) {
        // Tenths of a unit: within one unit sideways, from 1 below to 1.9 above the centre.
        const int dx = Random::Range(-10, 10);
        const int dy = Random::Range(-10, 20);
        const int dz = Random::Range(-10, 10);
        // The float divisor keeps the tenths: a draw of 7 becomes 0.7, where integer division
        // would give 0.
        const Engine::Vector3 offset{dx / 10.0f, dy / 10.0f, dz / 10.0f};
        Engine::GameObject* piece = Object::Instantiate(DebrisTemplate, centre + offset, transform().rotation());
        Destroy(piece, LifeTimeObject);
        const int size = RandomScale ? Random::Range(1, Scale) : Scale;
        // A size below 1 leaves the piece at its template's scale.
        if (size >= 1) {
            const float s = static_cast<float>(size);
            Engine::TransformOf(*piece).SetLocalScale({s, s, s});
        }
        // Each axis is drawn on its own between minus and plus its maximum; a piece without a
        // Rigidbody gets no push.
        if (auto* body = Engine::ComponentOf<Engine::Rigidbody>(*piece))
            body->AddForce({Random::Range(-Force.x, Force.x), Random::Range(-Force.y, Force.y),
                            Random::Range(-Force.z, Force.z)});
    }
}
