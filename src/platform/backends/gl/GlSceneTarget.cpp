#include "platform/backends/gl/GlSceneTarget.h"

#include "platform/runtime/Debug.h"

#include <fmt/format.h>

#include <cstring>

namespace Engine {

namespace {

// The same values in ARB_timer_query and EXT_disjoint_timer_query.
constexpr GLenum kTimeElapsed = 0x88BF;
constexpr GLenum kGpuDisjoint = 0x8FBB;   // EXT_disjoint_timer_query only

bool HasTimerQueries() {
#ifdef __EMSCRIPTEN__
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name && std::strstr(name, "EXT_disjoint_timer_query")) return true;
    }
    return false;
#else
    return epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query");
#endif
}

} // namespace

bool GlSceneTarget::Bind(int width, int height) {
    if (_failed) return false;
    if (width != _width || height != _height || !_fbo) {
        Release();
        glGenFramebuffers(1, &_fbo);
        glGenRenderbuffers(1, &_color);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogWarning(fmt::format("Render scale: the driver refuses a {} x {} offscreen target (status 0x{:x}); "
                                          "the scene is drawn at full size",
                                          width, height, status));
            Release();
            _failed = true;
            return false;
        }
        _width = width;
        _height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    return true;
}

void GlSceneTarget::Resolve(GLuint window, int windowWidth, int windowHeight) const {
    glDisable(GL_SCISSOR_TEST);   // the blit is scissored too
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, window);
}

void GlSceneTarget::Release() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_color) glDeleteRenderbuffers(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _fbo = _color = _depth = 0;
    _width = _height = 0;
}

GlGpuTimer::~GlGpuTimer() {
    if (_available) glDeleteQueries(kQueries, _queries.data());
}

bool GlGpuTimer::Init() {
    _available = HasTimerQueries();
    if (_available) glGenQueries(kQueries, _queries.data());
    return _available;
}

void GlGpuTimer::Begin() {
    if (!_available || _open >= 0 || _pending[_next]) return;   // every query still waits: this frame goes untimed
    glBeginQuery(kTimeElapsed, _queries[_next]);
    _open = _next;
}

void GlGpuTimer::End() {
    if (_open < 0) return;
    glEndQuery(kTimeElapsed);
    _pending[_open] = true;
    _next = (_open + 1) % kQueries;
    _open = -1;
}

std::optional<double> GlGpuTimer::Take() {
    if (!_available) return std::nullopt;
    std::optional<double> newest;
#ifdef __EMSCRIPTEN__
    GLint disjoint = 0;
    glGetIntegerv(kGpuDisjoint, &disjoint);
#else
    const GLint disjoint = 0;
#endif
    // Oldest first: the query after the one Begin() uses next.
    for (int k = 0; k < kQueries; ++k) {
        const int i = (_next + k) % kQueries;
        if (!_pending[i] || i == _open) continue;
        GLuint ready = 0;
        glGetQueryObjectuiv(_queries[i], GL_QUERY_RESULT_AVAILABLE, &ready);
        if (!ready) break;   // later ones are not ready either
        GLuint ns = 0;
        glGetQueryObjectuiv(_queries[i], GL_QUERY_RESULT, &ns);
        _pending[i] = false;
        if (!disjoint) newest = static_cast<double>(ns) / 1.0e6;
    }
    return newest;
}

} // namespace Engine
