#pragma once
// The desktop window with its OpenGL 3.3 core context: resizable, high-DPI aware (the game works in
// drawable pixels), vsync where the driver allows it, F11 or Alt+Enter toggling borderless
// fullscreen. It reports window events to its world: the drawable size to the display module,
// focus lost or minimised as an application pause (regained or restored: resume), closing as a quit.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace Engine {

class World;

struct WindowOptions {
    std::string title = "Contrail";
    int width = 1280;    // window points
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // Multisampled anti-aliasing of the scene, samples per pixel (0: off), as many as the driver
    // offers at most. The window is not multisampled; the renderer draws the scene into buffers that are.
    int samples = 4;
};

class SdlWindow {
public:
    // Opens the window and makes its context current; nullptr with `error` set when there is no
    // video device or no OpenGL 3.3 context.
    static std::unique_ptr<SdlWindow> Open(World& world, const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles window-level events (size, focus, close, the fullscreen keys); true when it was one.
    bool HandleEvent(const SDL_Event& event);
    void Present();
    int samples() const { return _samples; }   // the scene's multisampling: 0 when none
    void ToggleFullscreen();
    void SetFullscreen(bool fullscreen) {
        if (fullscreen != _fullscreen) ToggleFullscreen();
    }
    // False when the driver offers no vsync (it then stays off).
    bool SetVsync(bool vsync);
    bool fullscreen() const { return _fullscreen; }
    bool vsync() const { return _vsync; }
    bool focused() const { return _focused; }

    // Drawable pixels, and window points to drawable pixels (bottom-left origin, y up).
    int drawableWidth() const { return _drawableWidth; }
    int drawableHeight() const { return _drawableHeight; }
    void PointsToPixels(float x, float y, float& px, float& py) const;

    // The back buffer as RGBA rows from the top row down.
    std::vector<uint8_t> ReadPixels(int& width, int& height) const;
    bool SaveScreenshot(const std::filesystem::path& file) const;

    const std::string& rendererName() const { return _renderer; }

private:
    SdlWindow(World& world) : _world(world) {}
    static constexpr size_t kMaxFramesInFlight = 2;
    static constexpr uint64_t kFenceTimeoutNs = 1'000'000'000;
    void SyncSize();
    void SetPaused(bool paused);

    World& _world;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;   // an SDL_GLContext
    int _drawableWidth = 1, _drawableHeight = 1;
    int _windowWidth = 1, _windowHeight = 1;
    bool _fullscreen = false;
    bool _vsync = false;
    int _samples = 0;
    bool _focused = true;
    bool _minimised = false;
    std::string _renderer;
    std::vector<void*> _framesInFlight;   // GL fences (GLsync), oldest first
};

} // namespace Engine
