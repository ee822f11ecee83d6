#pragma once
// "Training": the flight school. The snowy coast's world, the player's gun and missile jets (made
// when the instructor needs them, with the training's own ammunition), target drones made from the
// enemy jet, the camera rig, a HUD with the instructor's panel, SKIP, PAUSE and VIEW, the waypoint
// marker, the pause panel and the panel that closes the flight. The steps come from
// assets/training.json; a file that fails its check logs why and the scene goes back to the main
// menu rather than fly half a training.

namespace Engine {
class World;
}
struct Training;

class TrainingScene {
public:
    static constexpr const char* kName = "Training";
    // The registered builder: the shipped training.
    static void Build(Engine::World& world);
    static void Build(Engine::World& world, const Training& training);
    // Starts making the world the training flies in on a worker thread.
    static void WarmUp();
};
