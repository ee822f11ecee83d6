#pragma once
// The desktop render module: draws every enabled camera in depth order with GlSceneRenderer, then,
// when the GUI pass ends, the screen-space UI and the immediate-mode GUI over it with ImGuiOverlay.
// It needs a current OpenGL 3.3 context (the window's) from Init() until it is destroyed; the
// window presents the frame after World::Frame returns.

#include "platform/render/RenderModule.h"
#include "platform/backends/gl/GlSceneRenderer.h"
#include "platform/backends/gl/ImGuiOverlay.h"

#include <memory>

namespace Engine {

class GlRenderModule : public RenderModule {
public:
    // `context` keeps the GL context (the window) alive until this module's GL objects are gone.
    explicit GlRenderModule(std::shared_ptr<void> context)
        : RenderModule(/*rendersCameras=*/true), _context(std::move(context)) {}

    // Builds the GL objects; false (with a log line) when the context cannot run them.
    bool Init();

    void OnAttach(World& world) override;
    void Render() override;
    void EndGUI() override;
    void EndFrame() override;
    // The new scene's UI images are painted on worker threads while its first frame gets going.
    void OnSceneLoaded() override;
    bool drawsPixels() const override { return true; }

    GlSceneRenderer& scene() { return _scene; }
    ImGuiOverlay& overlay() { return _overlay; }

protected:
    void RenderCamera(Camera& camera) override;

private:
    std::shared_ptr<void> _context;   // first member: destroyed last
    World* _world = nullptr;
    GlSceneRenderer _scene;
    ImGuiOverlay _overlay;
    bool _ready = false;
};

} // namespace Engine
