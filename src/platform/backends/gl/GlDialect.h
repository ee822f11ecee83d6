#pragma once
// The GLSL dialect the current context speaks. The renderer's shaders are written once, without a
// #version line; the dialect puts in front of them what the context needs: "#version 330 core" on
// the desktop, "#version 300 es" with default precisions in a browser (WebGL 2).

#include <string>
#include <string_view>

namespace Engine {

enum class GlslDialect { Core330, Es300 };

class GlDialect {
public:
    // From the context's GL_VERSION text: ES contexts (and WebGL) call themselves "OpenGL ES ...".
    static GlslDialect FromVersionString(std::string_view glVersion);

    // The dialect every program built from now on uses; set once when the context is made.
    static void Set(GlslDialect dialect);
    static GlslDialect Current();

    // The first line(s) of a shader in that dialect, ending in a newline; ImGui takes the #version
    // line alone.
    static std::string Preamble(GlslDialect dialect, bool fragment);
    static const char* VersionLine(GlslDialect dialect);

    // `body` in the current dialect.
    static std::string Source(std::string_view body, bool fragment);
};

} // namespace Engine
