#include "platform/backends/gl/GlRenderModule.h"

#include "platform/render/DisplayModule.h"
#include "platform/gui/GuiModule.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "platform/runtime/World.h"

namespace Engine {

bool GlRenderModule::Init() {
    _ready = _scene.Init() && _overlay.Init();
    return _ready;
}

void GlRenderModule::OnAttach(World& world) {
    _world = &world;
    RenderModule::OnAttach(world);
}

void GlRenderModule::Render() {
    if (!_ready || !_world) {
        RenderModule::Render();
        return;
    }
    const DisplayModule& display = DisplayModule::Of(*_world);
    glViewport(0, 0, display.width(), display.height());
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // What no camera covers stays black, as on a phone with letterboxing.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _scene.BeginFrame(*_world, DrawList());
    RenderModule::Render();
}

void GlRenderModule::RenderCamera(Camera& camera) {
    if (_ready) _scene.RenderCamera(camera);
}

void GlRenderModule::EndGUI() {
    RenderModule::EndGUI();
    if (!_ready || !_world) return;
    // The GUI module may end its pass after this one (module order): take the pass's commands then.
    GuiModule* gui = _world->GetModule<GuiModule>();
    static const std::vector<GuiDrawCommand> kNone;
    if (gui) gui->DrawOverlays();
    const auto& commands = !gui ? kNone : gui->inPass() ? gui->pending() : gui->commands();
    const DisplayModule& display = DisplayModule::Of(*_world);
    _overlay.Draw(_world->GetModule<UiSystem>(), commands, display.width(), display.height(),
                  static_cast<float>(_world->unscaledDeltaTime()), _world->application().activityIndicatorShown());
}

void GlRenderModule::OnSceneLoaded() {
    if (!_ready || !_world) return;
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (const Image* image : _world->FindObjectsOfType<Image>())
        if (image->sprite && image->sprite->texture()) textures.push_back(image->sprite->texture());
    Texture2D::PaintAhead(std::move(textures));
}

void GlRenderModule::EndFrame() {
    if (_ready) _scene.EndFrame();
}

} // namespace Engine
