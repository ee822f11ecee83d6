#pragma once
// The game loop of a run with a window: SDL window, OpenGL renderer, SDL input and sound.

#include "app/FramePace.h"
#include "app/GameOptions.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class DesktopPlatform;
class World;
}

class FrameHook;

class DesktopRunner {
public:
    // Opens the window and installs the desktop modules into `world`, before its first scene loads;
    // nullptr with `error` set when no window could be had (the world is left untouched).
    static std::unique_ptr<DesktopRunner> Open(Engine::World& world, const GameOptions& options, std::string& error);
    ~DesktopRunner();

    // Runs frames until the player quits, the time limit or the frame count is reached. Each frame
    // advances by the real time since the last one; runs that count frames (screenshots, tests)
    // advance 1/60 s a frame so their pictures come out the same every time, and so do runs played
    // by a script or the bot (`script`, may be null; a script with --realtime keeps to the wall clock),
    // which end when it says so. Returns the exit status.
    int Run(uint64_t& frames, FrameHook* script = nullptr);
    // Writes the frame drawn last as a PNG.
    bool SaveScreenshot(const std::filesystem::path& file) const;

    Engine::DesktopPlatform& platform() { return *_platform; }

private:
    DesktopRunner(Engine::World& world, const GameOptions& options);
    // The player's fullscreen and vsync choices (the display settings), once each time they change.
    void ApplyDisplaySettings(bool counted);

    Engine::World& _world;
    const GameOptions& _options;
    std::unique_ptr<Engine::DesktopPlatform> _platform;
    unsigned _appliedSettings = 0;
    FramePace _pace;
};
