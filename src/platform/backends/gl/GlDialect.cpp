#include "platform/backends/gl/GlDialect.h"

namespace Engine {

namespace {

#ifdef __EMSCRIPTEN__
GlslDialect g_dialect = GlslDialect::Es300;
#else
GlslDialect g_dialect = GlslDialect::Core330;
#endif

} // namespace

GlslDialect GlDialect::FromVersionString(std::string_view glVersion) {
    return glVersion.starts_with("OpenGL ES") || glVersion.starts_with("WebGL") ? GlslDialect::Es300
                                                                                : GlslDialect::Core330;
}

void GlDialect::Set(GlslDialect dialect) { g_dialect = dialect; }
GlslDialect GlDialect::Current() { return g_dialect; }

const char* GlDialect::VersionLine(GlslDialect dialect) {
    return dialect == GlslDialect::Es300 ? "#version 300 es" : "#version 330 core";
}

std::string GlDialect::Preamble(GlslDialect dialect, bool fragment) {
    std::string text = VersionLine(dialect);
    text += '\n';
    // ES fragment shaders have no default float precision; highp keeps fog and lighting as on the desktop.
    if (dialect == GlslDialect::Es300) text += fragment ? "precision highp float;\nprecision highp int;\n" : "precision highp float;\n";
    return text;
}

std::string GlDialect::Source(std::string_view body, bool fragment) {
    if (body.starts_with('\n')) body.remove_prefix(1);   // the raw literal's first line break
    return Preamble(g_dialect, fragment) + std::string(body);
}

} // namespace Engine
