#pragma once
// A linked GLSL program with its uniform locations looked up once. Needs a current GL context.

#include "platform/backends/gl/GlHeaders.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

struct Matrix4x4;
struct Vector3;
struct Color;

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links shaders written without a #version line (GlDialect adds the context's);
    // false (with the compiler's log in the debug log) when either fails.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return _program != 0; }
    void Use() const { glUseProgram(_program); }

    // -1 for a uniform the program does not have (GL ignores those).
    GLint Location(const char* uniform);
    void Set(const char* uniform, const Matrix4x4& m);
    void Set(const char* uniform, const Vector3& v);
    void Set(const char* uniform, const Color& c);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, int v);

private:
    GLuint _program = 0;
    std::unordered_map<const char*, GLint> _locations;   // keyed by the literal's address
};

} // namespace Engine
