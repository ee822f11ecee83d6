/*
 * Pushes once in Start; a drawn vector overwrites its field, so the fields afterwards hold what
 * was applied.
 */
#include "effects/AddForce.h"

#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace {

Engine::Vector3 DrawWithin(const Engine::Vector3& bound) {
    // A zero component stays 0 without a draw; -3 draws between -3 and 3.
    const auto draw = [](float c) { return c == 0.0f ? 0.0f : Engine::Random::Range(-std::fabs(c), std::fabs(c)); };
    return {draw(bound.x), draw(bound.y), draw(bound.z)};
}

} // namespace

void AddForce::Start() {
    auto* body = GetComponent<Engine::Rigidbody>();
    if (!body) return;
    if (RandomForce) Force = DrawWithin(Force);
    body->AddForce(Force);
    if (RandomTurque) TurqueForce = DrawWithin(TurqueForce);
    body->AddTorque(TurqueForce);
}
