/*
 * Hands one level's goal to the mission's shared components, skipping those whose reference is
 * empty. LevelManager::Start chooses Player before it activates the level content, so the jet
 * passed on here is the one flown.
 */
#include "level/LevelGoal.h"

#include "combat/Difficulty.h"
#include "level/EnemyLeft.h"
#include "level/LevelManager.h"
#include "level/Timers.h"
#include "hud/MissionWayPoint.h"

#include <cmath>

void LevelGoal::Awake() {
    if (MissionWayPoint* marker = waypoint.get(); marker && levelManager) marker->Player = levelManager->Player;
    if (EnemyLeft* left = enemyLeft.get()) left->enterTotalEnimes = enemies;
    Timers* clock = timers.get();
    if (!clock) return;
    clock->timess = static_cast<int>(std::lround(countdown * Difficulty::Current().countdown));
    std::vector<Engine::Ref<Engine::GameObject>> off;
    for (const std::string& name : timeoutOff) {
        if (name == "player")
            off.push_back(levelManager ? levelManager->Player : Engine::Ref<Engine::GameObject>());
        else if (name == "waves")
            off.push_back(waves);
        else if (name == "targets")
            off.push_back(targets);
    }
    // Padding with empty references keeps both reads below in range; with just "waves" listed,
    // plane2 ends up empty. Entries past the second are dropped.
    off.resize(2);
    clock->plane1 = off[0];
    clock->plane2 = off[1];
}
