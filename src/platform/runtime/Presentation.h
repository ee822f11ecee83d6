#pragma once
// Adds the presentation modules a world needs, where it lacks them: the display (screen size), the
// camera pass, the immediate-mode GUI recorder and the UI event system. A desktop runner adds its own
// drawing render module first; headless runs and tests take the base one, which renders no camera
// unless asked.

namespace Engine {

class World;

struct Presentation {
    static void Install(World& world, int screenWidth = 1280, int screenHeight = 720, bool rendersCameras = false);
};

} // namespace Engine
