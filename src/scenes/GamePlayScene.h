#pragma once
// "GamePlay": the mission scene. It holds all 24 levels made from the mission data, both player
// jets with their companions, the three environments, the HUD and every panel of the game flow;
// the level manager turns it into the level the profile names when it starts.
//
// The mission data is checked before anything is built: a broken file logs one error naming the
// file, the mission and the field, and the game quits with status 1 instead of playing.

#include "scenes/MissionData.h"

#include <string>
#include <vector>

namespace Engine {
class World;
}

class GamePlayScene {
public:
    static constexpr const char* kName = "GamePlay";
    // The registered builder: the shipped missions.
    static void Build(Engine::World& world);
    // These missions; none (a file that failed its check, with `error` saying why) builds nothing
    // and quits with status 1.
    static void Build(Engine::World& world, const std::vector<Mission>* missions, const std::string& error);
    // Starts making what the build waits for longest (the three environments' ground and large
    // meshes, the scene's sounds) on worker threads, and returns at once. Build does so itself, so
    // the environments are made side by side; a runner starting here calls it earlier still.
    static void WarmUp();
};
