#pragma once
// The engine modules of a desktop run: an SDL window with its OpenGL context, the GL render module
// (cameras, then UI and GUI), SDL input and the SDL audio mixer, installed into a world before its
// first scene loads. The handle is what a runner needs afterwards (presenting frames, screenshots);
// the modules themselves belong to the world, and the window lives as long as the render module.

#include "platform/backends/sdl/SdlWindow.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class ApplicationServices;
class GlRenderModule;
class SdlAudio;
class SdlInput;
class World;

class DesktopPlatform {
public:
    // nullptr with `error` set when no window or no OpenGL 3.3 context could be had; the world is
    // then left as it was. Sound is optional: without a device the game plays silently.
    static std::unique_ptr<DesktopPlatform> Install(World& world, const WindowOptions& options, std::string& error);

    // Shows the frame World::Frame just drew.
    void Present() { _window->Present(); }
    // Writes the frame drawn last (before Present) as a PNG.
    bool SaveScreenshot(const std::filesystem::path& file) const { return _window->SaveScreenshot(file); }

    // Does what the game asked of the device this frame: its vibrations rumble the controller that
    // drives it (the screen is SDL's to keep awake on a desktop: it holds off the screen saver).
    void ServeDeviceRequests(ApplicationServices& application);

    // Waits up to `seconds` for an event (input, the window) and leaves it for the next poll; true
    // when one came.
    bool WaitForEvent(double seconds);

    SdlWindow& window() { return *_window; }
    GlRenderModule& renderer() { return *_renderer; }
    SdlInput& input() { return *_input; }
    SdlAudio& audio() { return *_audio; }

private:
    std::shared_ptr<SdlWindow> _window;
    GlRenderModule* _renderer = nullptr;
    SdlInput* _input = nullptr;
    SdlAudio* _audio = nullptr;
};

} // namespace Engine
