/*
 * Compiles and links a pair of shader bodies and sends values to the uniforms of the result. Build
 * passes each body through GlDialect::Source, so the dialect must be set before it. The Set
 * overloads find their uniform through Location but write to whichever program is in use, so Use
 * has to come first.
 */
#include "platform/backends/gl/GlProgram.h"

#include "platform/backends/gl/GlDialect.h"

#include "platform/math/Color.h"
#include "platform/runtime/Debug.h"
#include "platform/math/Matrix4x4.h"

namespace Engine {

namespace {

// Gives 0 on failure, with the shader object already deleted, so the caller has only successful
// stages to clean up.
GLuint Compile(std::string_view name, GLenum stage, const char* body) {
    const std::string text = GlDialect::Source(body, stage == GL_FRAGMENT_SHADER);
    const char* source = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Debug::LogError(fmt::format("GL: the {} {} shader does not compile: {}", name,
                                    stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (_program) glDeleteProgram(_program);
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before either result is tested, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL keeps them until the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Debug::LogError(fmt::format("GL: the {} program does not link: {}", name, log));
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    return true;
}

GLint GlProgram::Location(const char* uniform) {
    auto it = _locations.find(uniform);
    // A missing uniform's -1 is stored too, so it is asked for once. The key is the pointer, so
    // names must be literals or other text that keeps its address and content.
    if (it == _locations.end()) it = _locations.emplace(uniform, glGetUniformLocation(_program, uniform)).first;
    return it->second;
}

// GL_FALSE means no transposing: m.m must hold the matrix column by column.
void GlProgram::Set(const char* uniform, const Matrix4x4& m) { glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.m); }
void GlProgram::Set(const char* uniform, const Vector3& v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
void GlProgram::Set(const char* uniform, const Color& c) { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
void GlProgram::Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
void GlProgram::Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }

} // namespace Engine
