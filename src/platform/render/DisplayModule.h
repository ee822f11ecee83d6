#pragma once
// The display the game draws to: its size in pixels and its density. The desktop backend sets it
// from the window; headless runs and tests set it by hand. One per world; the Screen facade reads it.

#include "platform/runtime/EngineModule.h"

namespace Engine {

// What the player chose for the window; the desktop runner applies it (headless runs keep it only).
struct DisplaySettings {
    bool fullscreen = false;
    bool vsync = true;
    int frameCap = 0;         // frames per second at most; 0: no cap
    float hudScale = 1.0f;    // canvases that follow it (the mission's HUD) are this much larger
    int renderScale = 0;      // % of the display's pixels the 3D scene is drawn at (50..100); 0: AUTO

    bool operator==(const DisplaySettings&) const = default;
};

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

    const DisplaySettings& settings() const { return _settings; }
    // Takes effect in the next frame; hudScale is kept in 0.5..2, renderScale in 50..100 (or 0).
    void SetSettings(const DisplaySettings& settings);
    unsigned settingsChangeCount() const { return _settingsChangeCount; }

    // Whether the runner holds frames back on purpose (a low or still pace, a frame cap): the time
    // between such frames says nothing about what drawing them costs.
    void SetFramesHeldBack(bool held) { _framesHeldBack = held; }
    bool framesHeldBack() const { return _framesHeldBack; }

    // The world's display module, added with the default size when the world has none.
    static DisplayModule& Of(World& world);

private:
    int _width = kDefaultWidth;
    int _height = kDefaultHeight;
    float _dpi = kDefaultDpi;
    unsigned _changeCount = 0;
    DisplaySettings _settings;
    unsigned _settingsChangeCount = 0;
    bool _framesHeldBack = false;
};

} // namespace Engine
