/*
 * Lets a scene be drawn into an offscreen framebuffer and stretched over the window, and measures
 * GPU time with a ring of queries. Bind must succeed before the scene is drawn; it rebuilds the
 * buffers when the size or sample count changes. Present then resolves multisampled colour, if
 * there is any, into a texture and draws that over the window. Separately, Begin and End bracket
 * the timed GL work, and Take collects finished results on later calls without waiting for the
 * GPU.
 */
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
        // The search is for part of the name, so a prefix or a suffix such as _webgl2 still
        // matches.
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name && std::strstr(name, "EXT_disjoint_timer_query")) return true;
    }
    return false;
#else
    return epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query");
#endif
}

} // namespace

namespace {

// Needs no vertex buffer: vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so the corners
// land at (-1,-1), (3,-1) and (-1,3). The visible part of that triangle has vUv running from 0 to
// 1.
const char* kPresentVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

} // namespace

GlSceneTarget::~GlSceneTarget() {
    Release();
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

// A false return is final: _failed stays set, so later calls give up at once instead of retrying
// and logging every frame. A samples value of 0 means no multisampling.
bool GlSceneTarget::Bind(int width, int height, int samples) {
    if (_failed) return false;
    if (width != _width || height != _height || samples != _samples || !_fbo) {
        Release();
        if (!_program.valid() && !_program.Build("scene upscale", kPresentVertex, kPresentFragment)) {
            _failed = true;
            return false;
        }
        if (!_vao) glGenVertexArrays(1, &_vao);
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The texture has only level 0, and the default minifying filter expects mipmaps, so
        // without this it would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        const auto buffer = [&](GLuint& id, GLenum format, int n) {
            glGenRenderbuffers(1, &id);
            glBindRenderbuffer(GL_RENDERBUFFER, id);
            if (n > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, format, width, height);
            else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        };
        glGenFramebuffers(1, &_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
        if (samples == 0) {   // multisampled, the scene is drawn with the multisampled depth, never this one's
            buffer(_depth, GL_DEPTH_COMPONENT24, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        }
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        // The multisampled pair is built only once the plain framebuffer is complete, so one
        // status value reports whichever step failed.
        if (status == GL_FRAMEBUFFER_COMPLETE && samples > 0) {
            buffer(_msColor, GL_RGBA8, samples);
            buffer(_msDepth, GL_DEPTH_COMPONENT24, samples);
            glGenFramebuffers(1, &_msFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, _msFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msDepth);
            status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogWarning(fmt::format("Render scale: the driver refuses a {} x {} offscreen target with {} samples "
                                          "(status 0x{:x}); the scene is drawn at full size",
                                          width, height, samples, status));
            Release();
            _failed = true;
            return false;
        }
        _width = width;
        _height = height;
        _samples = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _msFbo ? _msFbo : _fbo);
    return true;
}

// Leaves the window framebuffer bound, with scissor, depth test, blending and culling switched
// off; later drawing must set the state it needs.
void GlSceneTarget::Present(GLuint window, int windowWidth, int windowHeight) {
    glDisable(GL_SCISSOR_TEST);   // blits are scissored too
    if (_msFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo);
        // A multisample resolve needs source and destination rectangles of the same size, so the
        // stretching is left to the textured triangle below.
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _program.Use();
    _program.Set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Zeroing the ids makes a second call harmless and makes Bind rebuild. The program and vertex
// array do not depend on the size and are kept.
void GlSceneTarget::Release() {
    for (GLuint* f : {&_fbo, &_msFbo})
        if (*f) glDeleteFramebuffers(1, f);
    for (GLuint* r : {&_depth, &_msColor, &_msDepth})
        if (*r) glDeleteRenderbuffers(1, r);
    if (_texture) glDeleteTextures(1, &_texture);
    _fbo = _msFbo = _texture = _depth = _msColor = _msDepth = 0;
    _width = _height = _samples = 0;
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
    // The slot stays reserved until Take reads its result. In a ring of 4, closing slot 3 moves
    // _next back to 0.
    _pending[_open] = true;
    _next = (_open + 1) % kQueries;
    _open = -1;
}

// Returns the newest finished time in milliseconds, or nothing if none is ready; 16600000 ns
// becomes 16.6.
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
        // Asking for an unfinished result would stall the CPU until the GPU caught up.
        if (!ready) break;   // later ones are not ready either
        GLuint ns = 0;
        glGetQueryObjectuiv(_queries[i], GL_QUERY_RESULT, &ns);
        _pending[i] = false;
        // A disjoint period makes timings unreliable, so the slot is freed but its value dropped.
        if (!disjoint) newest = static_cast<double>(ns) / 1.0e6;
    }
    return newest;
}

} // namespace Engine
