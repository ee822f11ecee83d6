#pragma once
// The desktop render module: draws every enabled camera in depth order with GlSceneRenderer, then,
// when the GUI pass ends, the screen-space UI and the immediate-mode GUI over it with ImGuiOverlay.
// Below a render scale of 100 % (the display settings' renderScale, or what AUTO chose) the cameras
// draw into an offscreen target that much smaller, scaled up onto the window before the UI, which
// stays at the display's full size. Cameras' pixel rectangles, and everything that maps the world
// to the screen, stay in display pixels.
// It needs a current OpenGL 3.3 context (the window's) from Init() until it is destroyed; the
// window presents the frame after World::Frame returns.

#include "platform/render/RenderModule.h"
#include "platform/backends/gl/GlSceneRenderer.h"
#include "platform/backends/gl/ImGuiOverlay.h"
#include "platform/backends/gl/GlSceneTarget.h"
#include "platform/render/RenderScale.h"

#include <chrono>
#include <memory>
#include <optional>

namespace Engine {

class GlRenderModule : public RenderModule {
public:
    // `context` keeps the GL context (the window) alive until this module's GL objects are gone.
    explicit GlRenderModule(std::shared_ptr<void> context)
        : RenderModule(/*rendersCameras=*/true), _context(std::move(context)) {}

    // Builds the GL objects; false (with a log line) when the context cannot run them. The scene is
    // multisampled with `sceneSamples` per pixel (0: not) until AUTO drops it.
    bool Init(int sceneSamples);

    void OnAttach(World& world) override;
    void Render() override;
    void EndGUI() override;
    void EndFrame() override;
    // The new scene's UI images are painted on worker threads while its first frame gets going.
    void OnSceneLoaded() override;
    bool drawsPixels() const override { return true; }

    GlSceneRenderer& scene() { return _scene; }
    ImGuiOverlay& overlay() { return _overlay; }
    // The share of the display's pixels the scene was last drawn at.
    float renderScale() const { return _scaleController.scale(); }

protected:
    void RenderCamera(Camera& camera) override;

private:
    void FollowSettings(const class DisplayModule& display);

    std::shared_ptr<void> _context;   // first member: destroyed last
    World* _world = nullptr;
    GlSceneRenderer _scene;
    ImGuiOverlay _overlay;
    GlSceneTarget _target;
    GlGpuTimer _gpuTimer;
    RenderScaleController _scaleController;
    std::optional<std::chrono::steady_clock::time_point> _lastFrame;
    GLuint _window = 0;   // the window's framebuffer
    int _sceneSamples = 0;
    bool _choiceSeen = false;
    bool _scaled = false;   // this frame's scene went into the target
    bool _ready = false;
};

} // namespace Engine
