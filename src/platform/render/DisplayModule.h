#pragma once
// The display the game draws to: its size in pixels and its density. The desktop backend sets it
// from the window; headless runs and tests set it by hand. One per world; the Screen facade reads it.

#include "platform/runtime/EngineModule.h"

namespace Engine {

class DisplayModule : public EngineModule {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 96.0f;

    DisplayModule() = default;
    DisplayModule(int width, int height, float dpi = kDefaultDpi) {
        SetSize(width, height);
        SetDpi(dpi);
    }

    int width() const { return _width; }
    int height() const { return _height; }
    float dpi() const { return _dpi; }

    // Sizes below one pixel are raised to one (a minimised window still has a screen to lay out).
    void SetSize(int width, int height);
    void SetDpi(float dpi) { _dpi = dpi > 0.0f ? dpi : kDefaultDpi; }
    // Bumped on every change of size, so layout can tell when to redo its work.
    unsigned changeCount() const { return _changeCount; }

    // The world's display module, added with the default size when the world has none.
    static DisplayModule& Of(World& world);

private:
    int _width = kDefaultWidth;
    int _height = kDefaultHeight;
    float _dpi = kDefaultDpi;
    unsigned _changeCount = 0;
};

} // namespace Engine
