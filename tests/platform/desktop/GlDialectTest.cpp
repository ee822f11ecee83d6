// The renderer's shaders are written once: the desktop's OpenGL 3.3 core and a browser's WebGL 2
// (OpenGL ES 3.0) get the same bodies behind their own #version lines. The ES half is checked for
// real where the machine's GL driver offers an ES 3.0 context (Mesa does, offscreen).

#include "platform/backends/gl/GlDialect.h"
#include "platform/backends/gl/GlSceneRenderer.h"

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(GlDialectTest, TheContextsVersionTextNamesTheDialect) {
    struct Case {
        const char* version;
        GlslDialect dialect;
    };
    const Case cases[] = {
        {"4.5 (Core Profile) Mesa 22.3.6", GlslDialect::Core330},
        {"3.3.0 NVIDIA 535.54", GlslDialect::Core330},
        {"OpenGL ES 3.2 Mesa 22.3.6", GlslDialect::Es300},
        {"OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))", GlslDialect::Es300},
        {"WebGL 2.0", GlslDialect::Es300},
        {"", GlslDialect::Core330},
    };
    for (const Case& c : cases) EXPECT_EQ(GlDialect::FromVersionString(c.version), c.dialect) << c.version;
}

TEST(GlDialectTest, SourcesStartWithTheirVersionLineOnce) {
    const GlslDialect saved = GlDialect::Current();
    const char* body = "\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n";
    GlDialect::Set(GlslDialect::Core330);
    EXPECT_EQ(GlDialect::Source(body, true), "#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n");
    GlDialect::Set(GlslDialect::Es300);
    const std::string es = GlDialect::Source(body, true);
    EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(es.find("precision highp float;"), std::string::npos);   // ES fragment shaders have no default
    EXPECT_EQ(es.find("#version", 1), std::string::npos);
    EXPECT_EQ(es.find("\n\n"), std::string::npos);
    GlDialect::Set(saved);
}

// An OpenGL ES 3.0 context of the machine's driver on SDL's offscreen video driver, if it has one.
// Mesa's driver keeps a few allocations of its own past its unloading; the leak checker of a
// sanitizer build is told to look away from what is allocated while the context lives.
class GlesContext {
public:
    GlesContext() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        _video = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        _window = SDL_CreateWindow("gles", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (_window) _context = SDL_GL_CreateContext(_window);
        if (_context) SDL_GL_MakeCurrent(_window, _context);
    }
    ~GlesContext() {
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        SDL_GL_ResetAttributes();
        if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    explicit operator bool() const { return _context != nullptr; }

private:
    bool _video = false;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

TEST(GlDialectTest, TheRenderersShadersCompileAsOpenGlEs3) {
    GlesContext context;
    if (!context) GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << SDL_GetError();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    ASSERT_EQ(GlDialect::FromVersionString(version), GlslDialect::Es300) << version;
    const GlslDialect saved = GlDialect::Current();
    GlDialect::Set(GlslDialect::Es300);
    {
        GlSceneRenderer renderer;
        EXPECT_TRUE(renderer.Init()) << "see the log for the compiler's message";
    }
    GlDialect::Set(saved);
}

} // namespace
} // namespace Engine
