#pragma once
// The scene renderer's shader bodies, written once for OpenGL 3.3 core and OpenGL ES 3.0 (the
// #version line comes from GlDialect). Meshes are drawn instanced: each instance brings its model
// matrix, the matrix for its normals and its tint as vertex attributes.

namespace Engine::GlSceneShaders {

constexpr int kMaxPointLights = 4;
// The per-instance attributes' first location (the model matrix's first column) and their floats:
// the model matrix (16), the normal matrix's three columns (9) and the tint (4).
constexpr unsigned kInstanceLocation = 3;
constexpr int kInstanceFloats = 16 + 9 + 4;

inline const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 aModel;          // per instance, locations 3 to 6
layout(location = 7) in mat3 aNormalMatrix;   // per instance, locations 7 to 9
layout(location = 10) in vec4 aTint;          // per instance
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor * aTint;
    gl_Position = uViewProjection * world;
}
)";

inline const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uCamera;
uniform vec3 uSunDirection;
uniform vec4 uSunColor;
uniform vec4 uSkyAmbient;
uniform vec4 uGroundAmbient;
uniform vec4 uFogColor;
uniform float uFogDensity;
uniform int uPointCount;
uniform vec4 uPointPositionRange[4];
uniform vec4 uPointColor[4];
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    vec3 color;
    float fogScale = 1.0;
    if (dot(vNormal, vNormal) < 1e-6) {
        color = base.rgb;     // unlit
        fogScale = 0.4;
    } else {
        vec3 n = normalize(vNormal);
        vec3 ambient = mix(uGroundAmbient.rgb, uSkyAmbient.rgb, n.y * 0.5 + 0.5);
        vec3 light = ambient + uSunColor.rgb * max(dot(n, uSunDirection), 0.0);
        for (int i = 0; i < uPointCount; ++i) {
            vec3 d = uPointPositionRange[i].xyz - vWorld;
            float range = uPointPositionRange[i].w;
            float falloff = clamp(1.0 - length(d) / range, 0.0, 1.0);
            light += uPointColor[i].rgb * falloff * falloff * max(dot(n, normalize(d)), 0.0);
        }
        color = base.rgb * light;
    }
    float distance = length(vWorld - uCamera) * uFogDensity;
    float fog = (1.0 - exp(-distance * distance)) * fogScale;
    fragColor = vec4(mix(color, uFogColor.rgb, fog), base.a);
}
)";

// One triangle that covers the viewport; the fragment shader finds each pixel's view direction.
inline const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
uniform vec3 uSunDirection;
uniform vec4 uSunColor;
uniform vec4 uZenith;
uniform vec4 uHorizon;
uniform vec4 uBelow;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamera);
    vec3 color;
    if (dir.y >= 0.0) color = mix(uHorizon.rgb, uZenith.rgb, pow(dir.y, 0.6));
    else color = mix(uHorizon.rgb, uBelow.rgb, clamp(-dir.y * 6.0, 0.0, 1.0));
    float sun = max(dot(dir, uSunDirection), 0.0);
    color += uSunColor.rgb * (pow(sun, 400.0) * 2.0 + pow(sun, 12.0) * 0.25);
    fragColor = vec4(color, 1.0);
}
)";

inline const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlow;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out float vGlow;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vGlow = aGlow;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vGlow;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float shape = 1.0 - smoothstep(0.35, 1.0, r);
    float a = vColor.a * shape;
    // Premultiplied: rgb carries the light, alpha how much of the background it hides.
    fragColor = vec4(vColor.rgb * a, a * (1.0 - vGlow));
}
)";

} // namespace Engine::GlSceneShaders
