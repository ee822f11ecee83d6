#pragma once
// The camera pass of a frame. After LateUpdate the world calls Render(): a module that renders goes
// through the enabled cameras in depth order, making each one `Camera::current()` while it draws;
// during the GUI pass that follows, the last camera rendered stays current so HUD code projects
// with the view on screen. Outside those moments nothing is current.
//
// This base class draws nothing. Headless runs use it with rendering off (no camera is ever
// current); tests turn rendering on to get the camera sequence without pixels; the desktop backend
// derives from it and draws in RenderCamera().

#include "platform/runtime/EngineModule.h"
#include "platform/runtime/Ref.h"

#include <vector>

namespace Engine {

class Camera;
class Renderer;

class RenderModule : public EngineModule {
public:
    explicit RenderModule(bool rendersCameras = false) : _rendersCameras(rendersCameras) {}

    bool rendersCameras() const { return _rendersCameras; }
    void SetRendersCameras(bool value) { _rendersCameras = value; }
    // Whether frames end up as pixels (a window), so textures are read and uploaded; headless and
    // test modules record what would be drawn and never paint a texture.
    virtual bool drawsPixels() const { return false; }

    Camera* current() const { return _current.get(); }
    // The cameras rendered in the last camera pass, in the order they were rendered.
    const std::vector<Ref<Camera>>& renderedThisFrame() const { return _rendered; }
    uint64_t framesRendered() const { return _framesRendered; }

    // Enabled renderers on active objects in drawing order: lower sorting orders first, creation
    // order among equals (what a renderer that draws back to front wants).
    std::vector<Renderer*> DrawList() const;

    void OnAttach(World& world) override { _world = &world; }
    void Render() override;
    void BeginGUI() override;
    void EndGUI() override;
    void OnSceneUnloaded() override;

    // The world's render module, added (not rendering) when the world has none.
    static RenderModule& Of(World& world);

protected:
    // Draws one camera's view; `Camera::current()` is that camera meanwhile.
    virtual void RenderCamera(Camera& /*camera*/) {}

private:
    World* _world = nullptr;
    bool _rendersCameras;
    Ref<Camera> _current;
    std::vector<Ref<Camera>> _rendered;
    uint64_t _framesRendered = 0;
};

} // namespace Engine
