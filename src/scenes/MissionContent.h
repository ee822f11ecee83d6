#pragma once
// The content of the 24 levels, made from the mission data: per level an inactive object holding
// its goal, its battle centre, its enemy waves, its ground and sea targets and its waypoint, and a
// start point. The level manager switches one of them on.

#include "platform/runtime/Ref.h"
#include "scenes/MissionData.h"

#include <vector>

namespace Engine {
class GameObject;
class Transform;
class World;
}
class EnemyLeft;
class LevelManager;
class Timers;

class MissionContent {
public:
    struct Counters {
        Engine::Ref<EnemyLeft> enemyLeft;
        Engine::Ref<Timers> timers;
        Engine::Ref<LevelManager> levelManager;
    };
    struct Level {
        Engine::GameObject* root = nullptr;
        Engine::GameObject* spawn = nullptr;
        Engine::GameObject* waypoint = nullptr;   // the point the waypoint marker shows
        std::vector<Engine::GameObject*> targets;
    };

    static std::vector<Level> Build(Engine::World& world, const std::vector<Mission>& missions, const Counters& counters);
    // A target of that kind, tagged "Targets" (the enemy's) or "Base" (the player's), standing at its pose.
    static Engine::GameObject* BuildTarget(Engine::World& world, const MissionTarget& target, Engine::Transform* parent);
};
