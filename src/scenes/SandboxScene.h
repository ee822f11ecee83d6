#pragma once
// "Sandbox": the free-flight and test range. Rolling ground (static scenery), a runway, a repair
// volume, the player's jet with a gun and a missile rack under the player's controls and the chase
// camera, and enemy jets kept alive around the player by a spawner riding on the battle centre,
// which follows the player. A referee stands in for the mission's counters: it logs hits, kills
// and a status line every ten seconds, and puts a new player's jet in the air after a loss.
//
// Started on its own (contrail --scene Sandbox) it brings up the persistent profile and store
// itself when the first scene has not.

#include "scenes/JetTemplates.h"

namespace Engine {
class World;
}

class SandboxScene {
public:
    static constexpr const char* kName = "Sandbox";
    // The same range flown in the missile jet, with enemy jets ahead to lock on to.
    static constexpr const char* kMissileName = "SandboxMissile";

    struct Options {
        int enemyCount = 6;              // kept alive by the spawner
        float spawnInterval = 3.0f;      // seconds between spawns
        int enemiesAtStart = 0;          // put in the air behind the player when the scene is built
        int enemiesAhead = 0;            // put in the air ahead of the player, flying away from it
        JetTemplates::Kind playerJet = JetTemplates::Kind::Gun;
    };

    // The registered builders: the default range, and the missile jet's.
    static void Build(Engine::World& world);
    static void BuildMissileRange(Engine::World& world);
    static void Build(Engine::World& world, const Options& options);
};
