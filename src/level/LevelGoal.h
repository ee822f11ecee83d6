#pragma once
// The objective of one level, on that level's content object: when the level manager switches the
// object on, it sets the mission's counters (enemies to destroy, countdown) and the two objects the
// countdown switches off when it runs out, and points the level's waypoint at the level's jet. It
// runs before the counters start.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <string>
#include <vector>

class EnemyLeft;
class LevelManager;
class MissionWayPoint;
class Timers;

class LevelGoal : public Engine::Component {
public:
    int enemies = 0;
    int countdown = 120;   // seconds
    // Up to two of "player" (the level's jet), "waves" and "targets" (this level's).
    std::vector<std::string> timeoutOff;
    Engine::Ref<Engine::GameObject> waves, targets;
    Engine::Ref<EnemyLeft> enemyLeft;
    Engine::Ref<Timers> timers;
    Engine::Ref<LevelManager> levelManager;
    // The level's waypoint, which measures its distance from the level's jet.
    Engine::Ref<MissionWayPoint> waypoint;

    void Awake() override;
};
