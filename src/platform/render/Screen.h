#pragma once
// Screen size for gameplay code: the current world's display, in pixels. Without a world or a
// display module it reports the headless default, 1280 x 720.

namespace Engine {

class DisplayModule;

struct Screen {
    static int width();
    static int height();
    static float dpi();
    // The current world's display module, or nullptr.
    static DisplayModule* display();
};

} // namespace Engine
