#include "platform/backends/gl/GlRenderModule.h"

#include "platform/render/DisplayModule.h"
#include "platform/gui/GuiModule.h"
#include "platform/runtime/Debug.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "platform/runtime/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

bool GlRenderModule::Init(int sceneSamples) {
    _ready = _scene.Init() && _overlay.Init();
    if (_ready) {
        GLint window = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
        _window = static_cast<GLuint>(window);
        _sceneSamples = std::max(sceneSamples, 0);
        _gpuTimer.Init();
    }
    return _ready;
}

void GlRenderModule::OnAttach(World& world) {
    _world = &world;
    RenderModule::OnAttach(world);
}

void GlRenderModule::FollowSettings(const DisplayModule& display) {
    const int choice = display.settings().renderScale;
    if (!_choiceSeen || choice != _scaleController.choice()) {
        // At a start AUTO resumes where it stood in the last run; picked again by the player, it
        // starts afresh from 100 %.
        const bool start = !_choiceSeen;
        _choiceSeen = true;
        _scaleController.SetChoice(choice);
        _scaleController.SetMultisampling(_sceneSamples > 0);
        if (choice == 0 && start)
            if (const auto standing = RenderScaleController::LoadStanding(_world->preferences()))
                _scaleController.Resume(*standing);
        if (choice == 0 && !start) RenderScaleController::KeepStanding(_world->preferences(), _scaleController.standing());
        if (choice == 0)
            Debug::Log(fmt::format("Render scale: AUTO, from {}%{}, frames timed by {}", _scaleController.percent(),
                                   _scaleController.multisampled() ? " multisampled" : "",
                                   _gpuTimer.available() ? "the GPU" : "the wall clock"));
        else
            Debug::Log(fmt::format("Render scale: {}%", _scaleController.choice()));
    }
    const auto now = std::chrono::steady_clock::now();
    if (_lastFrame) {
        const double wall = std::chrono::duration<double>(now - *_lastFrame).count();
        const std::optional<double> gpu = _gpuTimer.Take();
        // Frames held back on purpose tell AUTO something only through the GPU's own time.
        if (!display.framesHeldBack() || gpu) _scaleController.AddFrame(wall, gpu);
        if (std::string report = _scaleController.TakeReport(); !report.empty()) Debug::Log(report);
        if (_scaleController.TakeMoved())
            RenderScaleController::KeepStanding(_world->preferences(), _scaleController.standing());
    }
    _lastFrame = now;
}

void GlRenderModule::Render() {
    if (!_ready || !_world) {
        RenderModule::Render();
        return;
    }
    const DisplayModule& display = DisplayModule::Of(*_world);
    FollowSettings(display);
    _gpuTimer.Begin();
    const float scale = _scaleController.scale();
    const int width = display.width(), height = display.height();
    // A multisampled scene, or one below full size, goes through the target; a plain one at full
    // size is drawn straight into the window (and the target's buffers are let go of).
    const bool multisampled = _sceneSamples > 0 && _scaleController.multisampled();
    _scaled = false;
    if (scale < 1.0f || multisampled) {
        const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
        _scaled = _target.Bind(w, h, multisampled ? _sceneSamples : 0);
    } else if (_target.width()) {
        _target.Release();   // full size draws straight to the window
    }
    _scene.SetPixelScale(_scaled ? scale : 1.0f);
    if (_scaled) glViewport(0, 0, _target.width(), _target.height());
    else glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // What no camera covers stays black, as on a phone with letterboxing.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _scene.BeginFrame(*_world, DrawList());
    RenderModule::Render();
    if (_scaled) {
        _target.Present(_window, width, height);
    }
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
    _gpuTimer.End();
}

void GlRenderModule::OnSceneLoaded() {
    if (!_ready || !_world) return;
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (const Image* image : _world->FindObjectsOfType<Image>())
        if (image->sprite && image->sprite->texture()) textures.push_back(image->sprite->texture());
    Texture2D::PaintAhead(std::move(textures));
}

void GlRenderModule::EndFrame() {
    if (!_ready) return;
    _gpuTimer.End();   // a frame without a GUI pass
    _scene.EndFrame();
}

} // namespace Engine
