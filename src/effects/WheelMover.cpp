/*
 * The turns are applied one after another, each about an axis the earlier ones may have moved, so
 * their order matters.
 */
#include "effects/WheelMover.h"

#include "platform/runtime/Transform.h"

void WheelMover::Update() {
    const float degrees = direction * turnSpeed;
    if (X) transform().Rotate(Engine::Vector3::right, degrees);
    if (Y) transform().Rotate(Engine::Vector3::up, degrees);
    if (Z) transform().Rotate(Engine::Vector3::forward, degrees);
}
