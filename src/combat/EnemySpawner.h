#pragma once
// Keeps up to enemyCount objects tagged Tag alive, whoever made them: at most one spawn every
// timeSpawn seconds, from a template picked at random, within `radius` of the spawner.

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"

#include <string>
#include <vector>

class EnemySpawner : public Engine::Component {
public:
    bool Enabled = true;
    std::vector<Engine::ObjectTemplate> Objectman;
    float timeSpawn = 3.0f;   // seconds
    int enemyCount = 10;
    int radius = 10;          // world units
    std::string Tag = "Enemy";
    std::string Type = "Enemy";   // not consulted
    float timetemp = 0.0f;    // time of the last spawn
    int indexSpawn = 0;

    void Start() override;
    void Update() override;

private:
    bool _noTemplatesLogged = false;
};
