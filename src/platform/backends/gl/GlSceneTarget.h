#pragma once
// The offscreen target the 3D scene is drawn into at less than the display's size, and the GPU
// timer that tells what a frame cost the GPU.
//
// GlSceneTarget: a colour texture and a depth buffer of a given size, optionally multisampled (the
// scene is then drawn into multisampled buffers and resolved into the texture). Present() draws the
// texture over the whole window with linear filtering, as a triangle rather than a blit, since a
// blit cannot write into a multisampled window; the UI is then drawn over it at full size.
//
// GlGpuTimer: GL timer queries around a frame (ARB_timer_query, core in OpenGL 3.3, or
// EXT_disjoint_timer_query in WebGL 2). A query's result comes a few frames later; the timer keeps
// a ring of them and hands back each result once. Without the extension it times nothing.

#include "platform/backends/gl/GlHeaders.h"
#include "platform/backends/gl/GlProgram.h"

#include <array>
#include <optional>

namespace Engine {

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // Binds the target for drawing, (re)made at this size and sample count (0: none); false when
    // the driver refuses it.
    bool Bind(int width, int height, int samples);
    // Resolves the samples and draws the target over `window` (its size given), leaving `window` bound.
    void Present(GLuint window, int windowWidth, int windowHeight);
    void Release();

    int width() const { return _width; }
    int height() const { return _height; }
    int samples() const { return _samples; }

private:
    GLuint _fbo = 0, _texture = 0, _depth = 0;        // what the texture is drawn from
    GLuint _msFbo = 0, _msColor = 0, _msDepth = 0;    // multisampled buffers drawn into first
    GLuint _vao = 0;
    GlProgram _program;
    int _width = 0, _height = 0, _samples = 0;
    bool _failed = false;
};

class GlGpuTimer {
public:
    GlGpuTimer() = default;
    ~GlGpuTimer();
    GlGpuTimer(const GlGpuTimer&) = delete;
    GlGpuTimer& operator=(const GlGpuTimer&) = delete;

    // Whether the context can time the GPU; makes the queries when it can.
    bool Init();
    bool available() const { return _available; }

    void Begin();
    void End();
    // The newest result that came in since the last call (ms), if any.
    std::optional<double> Take();

private:
    static constexpr int kQueries = 4;
    std::array<GLuint, kQueries> _queries{};
    std::array<bool, kQueries> _pending{};
    int _next = 0;
    int _open = -1;
    bool _available = false;
};

} // namespace Engine
