#pragma once
// WATCH REPLAY: the mission's replay played through the game in the running world, then back to
// the main menu as the player left it. While it plays, the world runs on a copy in memory of the save
// the replay recorded (watching changes nothing of the player's), its random generator and clock
// are the recording's, and the input module plays the tape; the device's own input stays live for
// the watcher: the speed (0.5x, 1x, 2x, 4x, hold), a free orbit camera and EXIT, by button or key.

#include <memory>

namespace Engine {
class World;
}

class ReplayTheatre {
public:
    static constexpr const char* kScene = "ReplayTheatre";

    // Registers the theatre's scene and lets the result panels' WATCH REPLAY reach it.
    static void Install(Engine::World& world);
    // How many frames the runner plays before it next shows one: 1 outside a replay; in one, what
    // the speed owes (0 at half speed every other frame, 4 at four times).
    static int FramesOwed();
};
