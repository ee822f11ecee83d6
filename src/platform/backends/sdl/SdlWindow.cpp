/*
 * Creates the window and its GL context, keeps the world's display size and pause state in step
 * with them, paces the swaps and reads frames back for screenshots. Open does the setup that can
 * fail and hands the object out when it is complete; a half-built one is destroyed on the way out,
 * so the destructor copes with a missing window or context. Events then come through HandleEvent,
 * which leads to SyncSize, SetPaused or ToggleFullscreen. PointsToPixels and ReadPixels work from
 * the sizes SyncSize cached, so a size change has to pass through it first. The GL calls rely on
 * the context Open made current.
 */
#include "platform/backends/sdl/SdlWindow.h"

#include "platform/runtime/Debug.h"
#include "platform/render/DisplayModule.h"
#include "platform/runtime/World.h"
#include "platform/storage/PrivateFiles.h"

#include <SDL.h>
#include "platform/backends/gl/GlHeaders.h"
#include "platform/backends/gl/GlDialect.h"
#ifndef __EMSCRIPTEN__
#include <stb_image_write.h>

#include <algorithm>
#endif

namespace Engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(World& world, const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = fmt::format("no video device ({})", SDL_GetError());
        return nullptr;
    }
    // Made right after the subsystem is up, so that its destructor balances the init on the later
    // error returns. The return above comes before it, as a failed init has nothing to undo.
    std::unique_ptr<SdlWindow> w(new SdlWindow(world));
#ifdef __EMSCRIPTEN__
    // WebGL 2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    // SDL reads these attributes when it creates the window and the context; setting them after
    // SDL_CreateWindow would be too late for the pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The window itself is never multisampled: the scene is, in buffers of its own (GlSceneTarget),
    // which can be let go of when the anti-aliasing is dropped, as a window's cannot.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (w->_window) w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_window) {
        error = fmt::format("cannot open a window ({})", SDL_GetError());
        return nullptr;   // the destructor puts the video subsystem back
    }
    if (!w->_context) {
        error = fmt::format("no OpenGL 3.3 context ({})", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->_window, w->_context);
#ifndef __EMSCRIPTEN__
    // The version is coded as major * 10 + minor, so 3.3 is 33 and a driver giving 31 is reported
    // as 3.1. It can be asked for once a context is current.
    if (epoxy_gl_version() < 33) {
        error = fmt::format("no OpenGL 3.3 context (the driver gives {}.{})", epoxy_gl_version() / 10,
                            epoxy_gl_version() % 10);
        return nullptr;
    }
#endif
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 8 where the driver's limit is 4 gives 4, and a negative request becomes 0, which
    // means off.
    w->_samples = std::clamp(options.samples, 0, static_cast<int>(most));
    if (w->_samples < options.samples)
        Debug::Log(fmt::format("Window: no {}x multisampling here; the scene gets {}x", options.samples, w->_samples));
    // Adaptive vsync first, then plain vsync; some drivers (offscreen ones) have neither.
    w->_vsync = options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    // Set explicitly, because the swap interval a new context starts with is not necessarily 0.
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    w->_fullscreen = options.fullscreen;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    w->_renderer = fmt::format("{} ({})", renderer ? renderer : "?", version ? version : "?");
    GlDialect::Set(GlDialect::FromVersionString(version ? version : ""));
    // Gives the display module its real size before the first frame, without waiting for a resize
    // event.
    w->SyncSize();
    Debug::Log(fmt::format("Window {} x {} pixels on {} via {}, vsync {}, anti-aliasing {}", w->_drawableWidth,
                           w->_drawableHeight, w->_renderer, SDL_GetCurrentVideoDriver(), w->_vsync ? "on" : "off",
                           w->_samples > 0 ? fmt::format("{}x", w->_samples) : std::string("off")));
    return w;
}

// The order matters: fences belong to the context, so they go while it still exists, and the
// context goes before its window. The subsystem is released last.
SdlWindow::~SdlWindow() {
    for (void* fence : _framesInFlight) glDeleteSync(static_cast<GLsync>(fence));
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::SyncSize() {
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
    SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
    DisplayModule& display = DisplayModule::Of(_world);
    display.SetSize(_drawableWidth, _drawableHeight);
    float ddpi = 0.0f;
    // SDL's figure is scaled by pixels per window point: 96 dpi with a 2560 pixel drawable in a
    // 1280 point window gives 192. If SDL knows no density, the display keeps the one it had.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f)
        display.SetDpi(ddpi * static_cast<float>(_drawableWidth) / static_cast<float>(std::max(_windowWidth, 1)));
}

// Scales by pixels per point and flips y, since window points count down from the top. With a 1280
// x 720 window on a 2560 x 1440 drawable, the point (100, 50) becomes (200, 1440 - 100) = (200,
// 1340). The max keeps a zero-sized window from dividing by zero.
void SdlWindow::PointsToPixels(float x, float y, float& px, float& py) const {
    const float sx = static_cast<float>(_drawableWidth) / static_cast<float>(std::max(_windowWidth, 1));
    const float sy = static_cast<float>(_drawableHeight) / static_cast<float>(std::max(_windowHeight, 1));
    px = x * sx;
    py = static_cast<float>(_drawableHeight) - y * sy;
}

void SdlWindow::SetPaused(bool paused) {
    // Losing the focus and being minimised often arrive together; once the application is paused,
    // the second one is not announced again.
    if (_world.application().paused() == paused) return;
    Debug::Log(paused ? "Window: focus lost or minimised, the game pauses" : "Window: back in front, the game resumes");
    _world.NotifyApplicationPause(paused);
}

// Window events count as handled even when nothing here reacts to them, so they do not go on to
// the game's input.
bool SdlWindow::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        _world.application().Quit();
        return true;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: SyncSize(); break;
        // Focus and minimising are tracked apart because their events come in no fixed order.
        // Either one pauses, but resuming needs both to be clear: a window restored without the
        // focus stays paused until FOCUS_GAINED arrives.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _focused = false;
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            _minimised = true;
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _focused = true;
            if (!_minimised) SetPaused(false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            _minimised = false;
            if (_focused) SetPaused(false);
            break;
#ifdef __EMSCRIPTEN__
        // The page went to the background (another tab, the phone's home screen) or came back.
        case SDL_WINDOWEVENT_HIDDEN:
            _minimised = true;
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            _minimised = false;
            if (_focused) SetPaused(false);
            break;
#endif
        default: break;
        }
        return true;
    case SDL_KEYDOWN:
        // Without this, holding F11 would flip the mode back and forth at the key repeat rate.
        if (e.key.repeat) return false;
        if (e.key.keysym.sym == SDLK_F11 ||
            (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
            ToggleFullscreen();
            return true;
        }
        return false;
    default: return false;
    }
}

bool SdlWindow::SetVsync(bool vsync) {
    if (!vsync) {
        SDL_GL_SetSwapInterval(0);
        _vsync = false;
        return true;
    }
    // The plain interval is tried when the adaptive one is refused. If both fail, _vsync ends up
    // false, even if it was true before.
    _vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return _vsync;
}

void SdlWindow::ToggleFullscreen() {
    _fullscreen = !_fullscreen;
    if (SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(fmt::format("Window: cannot switch fullscreen ({})", SDL_GetError()));
        // Puts the flag back, so that fullscreen() and the next toggle still match the window that
        // is really there.
        _fullscreen = !_fullscreen;
    }
    SyncSize();
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(_window);
    // A driver that never blocks on a swap (Mesa's software rasterizer without vsync, the offscreen
    // driver) lets queued frames and their memory pile up without bound. Keep at most two frames in
    // flight: before a third is queued, wait for the one from two frames back. The browser paces its
    // animation frames itself, and WebGL cannot wait on a fence (a wait longer than 0 is an error).
#ifndef __EMSCRIPTEN__
    if (_framesInFlight.size() >= kMaxFramesInFlight) {
        // The first two calls just store fences; the third finds two and waits for the first. The
        // flush bit makes sure the fence has been sent to the GPU, or the wait might not end
        // before its timeout. After one second the fence is dropped whether it was reached or not,
        // so a stuck GPU slows the game but cannot hang it here.
        auto* oldest = static_cast<GLsync>(_framesInFlight.front());
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceTimeoutNs);
        glDeleteSync(oldest);
        _framesInFlight.erase(_framesInFlight.begin());
    }
    _framesInFlight.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
#endif
}

// Call it after drawing and before Present: once the buffers are swapped, the content of the back
// buffer is undefined. The window's own framebuffer must be bound for reading, as GL_BACK names no
// buffer of a framebuffer object.
std::vector<uint8_t> SdlWindow::ReadPixels(int& width, int& height) const {
    width = _drawableWidth;
    height = _drawableHeight;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL returns the bottom row first, so the rows are copied in reverse: with a height of 3,
    // output row 0 comes from input row 2.
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row, topDown.data() + y * row);
    for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;   // a screenshot is opaque
    return topDown;
}

bool SdlWindow::SaveScreenshot(const std::filesystem::path& file) const {
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = ReadPixels(w, h);
#ifdef __EMSCRIPTEN__
    // The browser has no folder to keep pictures in; the page's own screenshot is the way there.
    (void)pixels;
    Debug::LogWarning(fmt::format("Screenshot: not saved in the browser ({})", file.string()));
    return false;
#else
    // Made 0600 and never written through a link: a link in the data folder must not make a
    // screenshot overwrite what it points to.
    std::string error;
    std::FILE* out = OpenPrivateFile(file, PrivateOpen::Truncate, error);
    if (!out) {
        Debug::LogError(fmt::format("Screenshot: cannot write {} ({})", file.string(), error));
        return false;
    }
    // The encoder hands over its output in pieces and takes no result back, so a short write shows
    // up later through ferror.
    const auto write = [](void* context, void* data, int size) {
        std::fwrite(data, 1, static_cast<size_t>(size), static_cast<std::FILE*>(context));
    };
    const bool encoded = stbi_write_png_to_func(write, out, w, h, 4, pixels.data(), w * 4) != 0;
    const bool written = !std::ferror(out);
    // fclose stands first so that the file is closed even if encoding failed. It also flushes the
    // last buffered bytes, so a full disk may show up only here; ferror had to be read before it,
    // while the stream was still open.
    if (std::fclose(out) != 0 || !encoded || !written) {
        Debug::LogError(fmt::format("Screenshot: cannot write {}", file.string()));
        return false;
    }
    Debug::Log(fmt::format("Screenshot: {} x {} saved to {}", w, h, file.string()));
    return true;
#endif
}

} // namespace Engine
