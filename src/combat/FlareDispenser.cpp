/*
 * Two routes lead to ReleaseFlare: the message and, with AutoRelease on, Update's watch on
 * approaching missiles. Both pass the same stock and cooldown test there. A release draws once for
 * each missile targeting this jet and hands those that fall for it to the flare. Chasing searches
 * the world on each call, so no list of missiles has to be kept up to date.
 */
#include "combat/FlareDispenser.h"

#include "combat/MoverMissile.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <limits>

using Engine::Vector3;

FlareDispenser::FlareDispenser() { Receive("ReleaseFlare", &FlareDispenser::OnReleaseFlare); }

void FlareDispenser::Start() { ShowCount(); }

std::vector<MoverMissile*> FlareDispenser::Chasing(const Engine::GameObject& jet) {
    std::vector<MoverMissile*> chasing;
    for (MoverMissile* missile : Object::FindObjectsOfType<MoverMissile>())
        if (missile->Target.get() == &jet) chasing.push_back(missile);
    return chasing;
}

float FlareDispenser::DecoyChance(float distance) const {
    // A range of zero or less would break the division, so every distance then counts as far. With
    // the defaults, 300 units give t = 0.5 and a chance of 0.525.
    const float t = DecoyRange > 0.0f ? Engine::Mathf::Clamp01(distance / DecoyRange) : 1.0f;
    return Engine::Mathf::Lerp(DecoyNear, DecoyFar, t);
}

bool FlareDispenser::ReleaseFlare() {
    const float now = Engine::Time::time();
    // _lastRelease starts far in the past, so the first release never waits.
    if (Flares <= 0 || now < _lastRelease + Cooldown) return false;
    _lastRelease = now;
    --Flares;
    ShowCount();
    const Vector3 at = transform().position() - transform().forward() * 6.0f - transform().up() * 1.5f;
    // Stays null without a template; the draws below still take place, and Decoy then receives
    // null.
    Engine::GameObject* flare = nullptr;
    if (Flare.valid()) {
        flare = Object::Instantiate(Flare, at, transform().rotation());
        Destroy(flare, FlareLifeTime);
    }
    if (Sound) Engine::AudioSource::PlayClipAtPoint(Sound, at);
    int decoyed = 0;
    for (MoverMissile* missile : Chasing(gameObject())) {
        const float distance = Vector3::Distance(missile->transform().position(), transform().position());
        // Each missile gets its own draw, so one flare can decoy several or none.
        if (Engine::Random::value() >= DecoyChance(distance)) continue;
        missile->Decoy(flare);
        ++decoyed;
    }
    Engine::Debug::Log(fmt::format("Flares: {} released one ({} left), {} missile{} decoyed", name(), Flares, decoyed,
                                   decoyed == 1 ? "" : "s"));
    return true;
}

void FlareDispenser::Update() {
    if (!AutoRelease || Flares <= 0) return;
    // The maximum doubles as the mark for no missile chasing at all.
    float nearest = std::numeric_limits<float>::max();
    for (MoverMissile* missile : Chasing(gameObject()))
        nearest = std::min(nearest, Vector3::Distance(missile->transform().position(), transform().position()));
    const float now = Engine::Time::time();
    if (nearest == std::numeric_limits<float>::max()) {
        // Clears the reaction clock, so the next chase waits the full ReactionTime again.
        _chasedSince = -1.0f;
        return;
    }
    // The clock starts with the chase at whatever distance, not on entering AutoReleaseDistance: a
    // missile chasing since second 10 permits a flare from 10.6 with the default ReactionTime.
    if (_chasedSince < 0.0f) _chasedSince = now;
    if (nearest <= AutoReleaseDistance && now >= _chasedSince + ReactionTime) ReleaseFlare();
}

void FlareDispenser::ShowCount() {
    if (Engine::Text* text = Counter.get()) text->text = fmt::format("FLARES {}", Flares);
}
