#pragma once
// The offscreen target the 3D scene is drawn into at less than the display's size, and the GPU
// timer that tells what a frame cost the GPU.
//
// GlSceneTarget: a colour and depth framebuffer of a given size; Resolve() scales its colour up
// onto the window's framebuffer with linear filtering (the UI is then drawn over it at full size).
//
// GlGpuTimer: GL timer queries around a frame (ARB_timer_query, core in OpenGL 3.3, or
// EXT_disjoint_timer_query in WebGL 2). A query's result comes a few frames later; the timer keeps
// a ring of them and hands back each result once. Without the extension it times nothing.

#include "platform/backends/gl/GlHeaders.h"

#include <array>
#include <optional>

namespace Engine {

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    ~GlSceneTarget() { Release(); }
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // Binds the target for drawing, (re)made at this size; false when the driver refuses it.
    bool Bind(int width, int height);
    // Scales the target's colour onto `window` (its size given) and leaves `window` bound.
    void Resolve(GLuint window, int windowWidth, int windowHeight) const;
    void Release();

    int width() const { return _width; }
    int height() const { return _height; }

private:
    GLuint _fbo = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0;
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
