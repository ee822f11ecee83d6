#include "scenes/ArenaFollower.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

void ArenaFollower::LateUpdate() {
    Engine::GameObject* player = Object::FindWithTag("Player");
    if (!player) return;
    const Engine::Vector3 over = player->transform().position();
    transform().SetPosition({over.x, transform().position().y, over.z});
}
