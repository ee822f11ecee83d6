/*
 * Moves the object along the heading and pitch read once in Start, while Update rewrites its
 * rotation with a sine bank.
 */
#include "scenes/RenderTestFlight.h"

#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

#include <cmath>

using namespace Engine;

void RenderTestFlight::Start() {
    const Vector3 e = transform().eulerAngles();
    _pitch = e.x;
    _heading = e.y;
}

void RenderTestFlight::Update() {
    const float t = Time::time() + phase;
    // With the defaults, t = 1.5 is a quarter period, so the bank peaks at 6 degrees.
    const float bank = bankDegrees * std::sin(2.0f * Mathf::PI * t / bankPeriod);
    transform().SetRotation(Quaternion::Euler(_pitch, _heading, bank));
    transform().SetPosition(transform().position() + Quaternion::Euler(_pitch, _heading, 0.0f) * Vector3::forward *
                                                         (speed * Time::deltaTime()));
}
