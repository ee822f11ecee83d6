/*
 * Adds a small yaw each frame, multiplied on the left of the current rotation so that a tilted
 * object still turns about the world's axis.
 */
#include "menus/TurnTable.h"

#include "platform/math/Quaternion.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void TurnTable::Update() {
    Engine::Transform& t = transform();
    t.SetRotation(Engine::Quaternion::Euler(0.0f, degreesPerSecond * Engine::Time::deltaTime(), 0.0f) * t.rotation());
}
