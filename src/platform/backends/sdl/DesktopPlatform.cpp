/*
 * Builds a desktop run in one pass: opens the window, starts the renderer on its OpenGL context,
 * then hands input, renderer, presentation and audio to the world. The steps that can fail come
 * before the first AddModule call. The handle keeps raw pointers into modules the world owns, so
 * renderer, input and audio are usable only while those modules exist.
 */
#include "platform/backends/sdl/DesktopPlatform.h"

#include "platform/audio/AudioModule.h"
#include "platform/input/InputModule.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Presentation.h"
#include "platform/runtime/World.h"
#include "platform/backends/gl/GlRenderModule.h"
#include "platform/backends/sdl/SdlAudio.h"
#include "platform/backends/sdl/SdlInput.h"

#include <SDL.h>

namespace Engine {

std::unique_ptr<DesktopPlatform> DesktopPlatform::Install(World& world, const WindowOptions& options,
                                                          std::string& error) {
    if (world.GetModule<RenderModule>() || world.GetModule<InputModule>() || world.GetModule<AudioModule>()) {
        error = "the world already has presentation, input or audio modules";
        return nullptr;
    }
    std::shared_ptr<SdlWindow> window = SdlWindow::Open(world, options, error);
    if (!window) return nullptr;
    // The renderer shares ownership of the window, while SdlInput below gets a plain pointer to
    // it.
    auto renderer = std::make_unique<GlRenderModule>(window);
    if (!renderer->Init(window->samples())) {
        error = "the OpenGL context cannot run the renderer's shaders";
        return nullptr;
    }
    auto platform = std::unique_ptr<DesktopPlatform>(new DesktopPlatform());
    platform->_window = window;
    auto input = std::make_unique<SdlInput>(world, window.get());
    // Taken before the move below, which leaves `input` empty.
    platform->_input = input.get();
    world.AddModule(std::make_unique<InputModule>(std::move(input)));
    platform->_renderer = world.AddModule(std::move(renderer));
    Presentation::Install(world, window->drawableWidth(), window->drawableHeight(), /*rendersCameras=*/true);
    auto audio = std::make_unique<SdlAudio>();
    platform->_audio = audio.get();
    world.AddModule(std::make_unique<AudioModule>(std::move(audio)));
    return platform;
}

bool DesktopPlatform::WaitForEvent(double seconds) {
    if (seconds <= 0.0) return false;
    // The null event pointer leaves the event queued. Fractions of a millisecond are cut off:
    // 0.0165 s waits 16 ms.
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0)) == 1;
}

void DesktopPlatform::ServeDeviceRequests(ApplicationServices& application) {
    for (float seconds : application.TakeVibrations()) _input->Rumble(seconds);
}

} // namespace Engine
