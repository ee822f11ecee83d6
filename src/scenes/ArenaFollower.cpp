/*
 * Copies the tagged player's x and z in LateUpdate; with no player found, the object stays where
 * it is.
 */
#include "scenes/ArenaFollower.h"

#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void ArenaFollower::LateUpdate() {
    Engine::GameObject* player = Object::FindWithTag("Player");
    if (!player) return;
    const Engine::Vector3 over = Engine::TransformOf(*player).position();
    transform().SetPosition({over.x, transform().position().y, over.z});
}
