/*
 * Update compares the number of tagged objects and the elapsed time with their limits, then spawns
 * a template whose index was drawn beforehand: by Start for the first spawn, by the previous spawn
 * for later ones.
 */
#include "combat/EnemySpawner.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/math/Random.h"
#include "platform/runtime/World.h"

using Engine::Random;

void EnemySpawner::Start() {
    indexSpawn = Random::Range(0, static_cast<int>(Objectman.size()));
    timetemp = Engine::Time::time();
}

void EnemySpawner::Update() {
    if (!Enabled) return;
    const float now = Engine::Time::time();
    // The timer restarts only when an attempt gets past this test, so a place that frees up after
    // a long full spell is filled at once.
    if (static_cast<int>(Object::FindGameObjectsWithTag(Tag).size()) >= enemyCount || !(now > timetemp + timeSpawn)) return;
    timetemp = now;
    // This also covers an empty list, where no index is below the size.
    if (indexSpawn < 0 || indexSpawn >= static_cast<int>(Objectman.size()) || !Objectman[indexSpawn].valid()) {
        if (!_noTemplatesLogged) Engine::Debug::LogWarning(fmt::format("EnemySpawner '{}': no template to spawn", name()));
        _noTemplatesLogged = true;
        return;
    }
    // Whole units on a square, not a circle: a radius of 10 gives -10 to 9 on x and z.
    const Engine::Vector3 offset{static_cast<float>(Random::Range(-radius, radius)), 0.0f,
                                 static_cast<float>(Random::Range(-radius, radius))};
    Engine::GameObject* spawned = Object::Instantiate(Objectman[indexSpawn], transform().position() + offset,
                                                      Engine::Quaternion::identity);
    Engine::SetTag(*spawned, Tag);
    indexSpawn = Random::Range(0, static_cast<int>(Objectman.size()));
}
