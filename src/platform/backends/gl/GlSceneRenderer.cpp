/*
 * Draws the 3D part of a frame: sky, meshes and particles, for one camera after another. Init
 * builds the programs and shared buffers; after that each frame runs BeginFrame, RenderCamera once
 * per camera, then EndFrame. BeginFrame gathers what the cameras share, namely the draws, sky
 * colours, lights and live particle systems, as plain pointers, so those objects must outlive the
 * frame's last camera. Mesh buffers are cached by mesh address, filled the first time a mesh
 * passes the view test, and freed some time after the mesh has died.
 */
#include "platform/backends/gl/GlSceneRenderer.h"

#include "platform/render/Camera.h"
#include "platform/runtime/Debug.h"
#include "platform/render/Light.h"
#include "platform/render/SkySettings.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <initializer_list>
#include <optional>

namespace Engine {

namespace {

// Declares interleaved float vertex attributes 0, 1, 2, ... of the given component counts on the
// bound vertex array and buffer.
void DeclareFloatAttributes(std::initializer_list<GLint> components) {
    // The stride is the sum of all components. For {3, 2, 4, 1} it is 10 floats, 40 bytes, and the
    // attributes start at bytes 0, 12, 20 and 36.
    GLint total = 0;
    for (GLint c : components) total += c;
    const GLsizei stride = static_cast<GLsizei>(total * sizeof(float));
    GLuint index = 0;
    size_t offset = 0;
    for (GLint c : components) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, c, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(c);
        ++index;
    }
}

// The arrays in kMeshFragment are declared with the same 4; change both together, as uPointCount
// can rise to this value.
constexpr int kMaxPointLights = 4;

// The world position is passed on for the point lights and the fog. Normals use their own matrix,
// since uModel would tilt them under an uneven scale.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// A zero normal marks an unlit surface: it keeps its own colour and takes at most 0.4 of the fog.
// For others the ambient runs from ground (n.y = -1) to sky (n.y = 1). A point light fades with
// the square of what is left of its range, so at half range it gives 0.5 * 0.5 = 0.25. Fog grows
// as 1 - exp(-d * d), slowly near the camera and faster further out.
const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uTint;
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
    vec4 base = vColor * uTint;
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
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is taken back to a point on the far plane, and its direction from the camera picks
// the colour. Below the horizon the blend is complete at dir.y = -1/6. The sun is a tight disc
// plus a wide halo: where the cosine to the sun is 0.99, the power of 400 leaves about 0.02 and
// the power of 12 about 0.89.
const char* kSkyFragment = R"(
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

// Positions arrive in world space, since DrawParticles has already spread each particle into a
// quad, so there is no model matrix. The corner, -1 to 1 on both axes, goes through for the round
// shape.
const char* kParticleVertex = R"(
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

// The quad shows as a disc, full up to radius 0.35 and gone at 1, so its corners stay invisible.
// With the blend function DrawParticles sets, a glow of 1 writes alpha 0 and purely adds light,
// while a glow of 0 covers the background like ordinary transparency.
const char* kParticleFragment = R"(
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

// The inverse transpose keeps normals perpendicular to the surface: a model stretched by 2 along x
// multiplies the normal's x by 0.5. The shader uses only the 3x3 part, so the translation terms
// are cleared.
Matrix4x4 NormalMatrix(const Matrix4x4& model) {
    Matrix4x4 n = Matrix4x4::Transpose(Matrix4x4::Inverse(model));
    n(0, 3) = n(1, 3) = n(2, 3) = 0.0f;
    n(3, 0) = n(3, 1) = n(3, 2) = 0.0f;
    return n;
}

// The sign is what DrawMeshes needs: it is negative when the scale mirrors an odd number of axes.
float Determinant3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// False when the box, through `clip` (model-view-projection), lies wholly beyond one side of the view.
bool MayBeVisible(const Matrix4x4& clip, const Vector3& lo, const Vector3& hi) {
    // Counts, for each of the six sides, the corners beyond it; only all eight beyond the same
    // side rule the box out. A box that misses the view but straddles the sides is still drawn,
    // which costs time but never loses a visible mesh. Comparing with w instead of dividing by it
    // also holds for corners behind the camera.
    int outside[6] = {};
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 takes hi.x, lo.y and hi.z.
        const Vector4 p = clip * Vector4((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 1.0f);
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

// Measures how saturated a colour is, raised by 1.2 and capped at 1. White and grey give 0, pure
// red gives 1, and (1, 0.5, 0.25) gives 0.75 * 1.2 = 0.9. Near-black returns 0 before it could
// divide by zero.
float GlowOf(const Color& c) {
    const float hi = c.maxColorComponent();
    const float lo = std::min(std::min(c.r, c.g), c.b);
    return hi > 1e-4f ? std::clamp((hi - lo) / hi * 1.2f, 0.0f, 1.0f) : 0.0f;
}

} // namespace

// GL ignores the id 0, so meshes that were tracked but never uploaded need no special case. The GL
// context must still be current.
GlSceneRenderer::~GlSceneRenderer() {
    for (auto& [key, m] : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteVertexArrays(1, &_skyVao);
    glDeleteVertexArrays(1, &_particleVao);
    glDeleteBuffers(1, &_particleVbo);
    glDeleteBuffers(1, &_particleIbo);
}

bool GlSceneRenderer::Init() {
    if (!_meshProgram.Build("mesh", kMeshVertex, kMeshFragment) || !_skyProgram.Build("sky", kSkyVertex, kSkyFragment) ||
        !_particleProgram.Build("particle", kParticleVertex, kParticleFragment))
        return false;
    // The sky triangle comes from gl_VertexID and has no attributes, but a core profile still
    // refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &_skyVao);
    glGenVertexArrays(1, &_particleVao);
    glGenBuffers(1, &_particleVbo);
    glGenBuffers(1, &_particleIbo);
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    // Kept by _particleVao; DrawParticles relies on that when it refills the indices without
    // binding this buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _particleIbo);
    DeclareFloatAttributes({3, 2, 4, 1});   // position, corner, colour, size
    glBindVertexArray(0);
    return true;
}

// Finds or refreshes the cache entry for a mesh without touching GL. Null means the mesh cannot be
// drawn, and BeginFrame then leaves it out.
GlSceneRenderer::GpuMesh* GlSceneRenderer::Track(const std::shared_ptr<Mesh>& mesh) {
    auto [it, fresh] = _meshes.try_emplace(mesh.get());
    GpuMesh& g = it->second;
    // The address may have been reused by a new mesh after the old one died.
    if (!fresh && g.source.lock() == mesh && g.version == mesh->version()) return &g;
    if (!mesh->IsValid()) {
        // Only an entry made by this call is dropped; an older one may own GL buffers, which
        // EndFrame or the destructor has to delete.
        if (fresh) _meshes.erase(it);
        return nullptr;
    }
    g.source = mesh;
    g.version = mesh->version();
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    g.boundsMin = mesh->boundsMin();
    g.boundsMax = mesh->boundsMax();
    // The upload waits until DrawMeshes finds the mesh in view. An entry that already has buffers
    // keeps them and gets new contents.
    g.uploaded = false;
    return &g;
}

void GlSceneRenderer::Upload(GpuMesh& g, Mesh& mesh) {
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    std::vector<Vector3> recalculated;
    // Missing normals are computed on a copy, so the shared mesh itself stays without them. Zeros
    // would not do in their place, because the shader takes a zero normal as unlit.
    if (mesh.normals.empty()) {
        Mesh copy;
        copy.vertices = mesh.vertices;
        copy.indices = mesh.indices;
        copy.RecalculateNormals();
        recalculated = std::move(copy.normals);
    }
    const std::vector<Vector3>& normals = mesh.normals.empty() ? recalculated : mesh.normals;
    constexpr size_t kFloats = 10;   // position, normal, colour
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // Null data only reserves the storage; the loop below fills it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * kFloats * sizeof(float)), nullptr,
                 GL_STATIC_DRAW);
    // Interleaved a slice at a time: a big mesh is never held a second time whole on this side.
    constexpr size_t kSlice = 4096;   // vertices
    std::vector<float> data;
    data.reserve(std::min(mesh.vertices.size(), kSlice) * kFloats);
    // For 10000 vertices the slices hold 4096, 4096 and 1808. Normals and colours, where the mesh
    // has them, must come one per vertex, as both are read with the vertex's index.
    for (size_t first = 0; first < mesh.vertices.size(); first += kSlice) {
        const size_t last = std::min(first + kSlice, mesh.vertices.size());
        data.clear();
        for (size_t i = first; i < last; ++i) {
            const Vector3& p = mesh.vertices[i];
            const Vector3& n = normals[i];
            // White leaves the renderer's tint as the only colour.
            const Color c = mesh.colors.empty() ? Color::white : mesh.colors[i];
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * kFloats * sizeof(float)),
                        static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data());
    }
    // Bound while g.vao is bound, so the vertex array keeps it and drawing needs no separate index
    // binding.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    DeclareFloatAttributes({3, 3, 4});   // position, normal, colour
    glBindVertexArray(0);
    g.uploaded = true;
    // Has to stay last: everything above reads the mesh's arrays.
    mesh.ReleaseArraysAfterUpload();
}

// Runs once before the frame's cameras. It resets the counters and lists, so whatever it gathers
// here is the same for each camera.
void GlSceneRenderer::BeginFrame(World& world, const std::vector<Renderer*>& drawList) {
    ++_frame;
    _drawCalls = 0;
    _meshGlCalls = 0;
    _culled = 0;
    _draws.clear();
    for (Renderer* r : drawList) {
        auto* mr = dynamic_cast<MeshRenderer*>(r);
        if (!mr || !mr->mesh || mr->mesh->triangleCount() == 0) continue;
        if (GpuMesh* g = Track(mr->mesh)) {
            // Alpha just short of 1 still counts as opaque and so skips the sorting and blending.
            const bool transparent = mr->color.a < 0.999f;
            _draws.push_back({g, mr->mesh.get(), r, transparent});
        }
    }
    _frameSky = sky;
    _fogDensity = 1.0f;
    if (const SkySettings* settings = SkySettings::Active(world)) {
        _frameSky = {settings->zenith, settings->horizon, settings->below};
        // A density of 0 turns the fog off; a negative one is treated as 0.
        _fogDensity = std::max(settings->fogDensity, 0.0f);
    }
    // The strongest directional light is the sun; point lights add up to four more.
    _sunColor = Color::black;
    _points.clear();
    // Starts below any strength so that even a black directional light is accepted; among equally
    // strong ones the first found stays.
    float strongest = -1.0f;
    for (Light* light : world.FindObjectsOfType<Light>()) {
        if (!light->enabled() || light->intensity <= 0.0f) continue;
        const Color c = light->color * light->intensity;
        if (light->type == LightType::Directional) {
            if (c.maxColorComponent() > strongest) {
                strongest = c.maxColorComponent();
                _sunColor = c;
                // A light shines along its forward axis, while the shaders want the direction
                // towards it, hence the minus.
                _sunDirection = -light->transform().forward().normalized();
            }
        } else if (static_cast<int>(_points.size()) < kMaxPointLights) {
            // The first four found are kept, not the nearest or brightest. The shader divides by
            // the range, so it is held above zero.
            _points.push_back({light->transform().position(), std::max(light->range, 0.01f), c});
        }
    }
    _particleSystems = world.FindObjectsOfType<ParticleSystem>();
    std::erase_if(_particleSystems, [](ParticleSystem* p) { return !p->enabled() || p->particleCount() == 0; });
}

void GlSceneRenderer::RenderCamera(Camera& camera) {
    const Rect px = camera.pixelRect();
    const float s = _pixelScale;
    const auto x = static_cast<GLint>(std::lround(px.x * s)), y = static_cast<GLint>(std::lround(px.y * s));
    // The edges are rounded, not the size, so that neighbouring cameras meet exactly. At scale
    // 0.5, rectangles of 101 pixels at x 0 and 101 become 0 to 51 and 51 to 101; rounding each
    // width by itself would give 51 twice and run one pixel over.
    const auto w = static_cast<GLsizei>(std::lround((px.x + px.width) * s)) - x;
    const auto h = static_cast<GLsizei>(std::lround((px.y + px.height) * s)) - y;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so this keeps one camera's clear out of
    // the others' rectangles.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // A depth clear does nothing while depth writes are off.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
        // Colour needs no clearing, since the sky paints over the whole viewport.
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawSky(camera);
        break;
    case CameraClearFlags::SolidColor:
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    // The colours already there stay, so this camera draws on top of the earlier picture.
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
    }
    DrawMeshes(camera);
    // Particles come last because they test against the depth the opaque meshes wrote.
    DrawParticles(camera);
    glDisable(GL_SCISSOR_TEST);
}

void GlSceneRenderer::DrawSky(const Camera& camera) {
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    // The triangle lies exactly on the far plane and only supplies a background, so it neither
    // tests nor writes depth; the meshes that follow draw over it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _skyProgram.Use();
    // This inverse includes the camera's position, so the shader gets world points and subtracts
    // uCamera to find directions.
    _skyProgram.Set("uInverseViewProjection", Matrix4x4::Inverse(viewProjection));
    _skyProgram.Set("uCamera", camera.transform().position());
    _skyProgram.Set("uSunDirection", _sunDirection);
    _skyProgram.Set("uSunColor", _sunColor);
    _skyProgram.Set("uZenith", _frameSky.zenith);
    _skyProgram.Set("uHorizon", _frameSky.horizon);
    _skyProgram.Set("uBelow", _frameSky.below);
    glBindVertexArray(_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
    glDepthMask(GL_TRUE);
}

// Fills the lighting uniforms of the mesh program, which must already be in use.
void GlSceneRenderer::SetLighting(const Camera& camera) {
    GlProgram& p = _meshProgram;
    p.Set("uCamera", camera.transform().position());
    p.Set("uSunDirection", _sunDirection);
    p.Set("uSunColor", _sunColor);
    // With no sun the ambient carries the whole picture.
    const float ambient = _sunColor.maxColorComponent() > 0.0f ? 0.62f : 1.0f;
    p.Set("uSkyAmbient", Color::Lerp(_frameSky.horizon, _frameSky.zenith, 0.5f) * ambient);
    p.Set("uGroundAmbient", _frameSky.below * (ambient * 0.6f));
    // Fading to the horizon colour lets distant meshes melt into the sky. With _fogDensity 1 and a
    // far plane of 1000, a lit point 500 away gets 1 - exp(-0.5625), about 0.43, and one at 1000
    // gets 1 - exp(-2.25), about 0.89.
    p.Set("uFogColor", _frameSky.horizon);
    // Fog thickens to about 90 % at the far plane.
    p.Set("uFogDensity", _fogDensity * 1.5f / std::max(camera.farClipPlane, 1.0f));
    p.Set("uPointCount", static_cast<int>(_points.size()));
    // All four entries are sent each time, unused ones as zeros; uPointCount stops the shader's
    // loop before them.
    float positions[4 * kMaxPointLights] = {}, colors[4 * kMaxPointLights] = {};
    for (size_t i = 0; i < _points.size(); ++i) {
        const PointLight& l = _points[i];
        std::copy_n(std::array<float, 4>{l.position.x, l.position.y, l.position.z, l.range}.data(), 4, positions + 4 * i);
        std::copy_n(std::array<float, 4>{l.color.r, l.color.g, l.color.b, 1.0f}.data(), 4, colors + 4 * i);
    }
    glUniform4fv(p.Location("uPointPositionRange"), kMaxPointLights, positions);
    glUniform4fv(p.Location("uPointColor"), kMaxPointLights, colors);
}

void GlSceneRenderer::DrawMeshes(const Camera& camera) {
    if (_draws.empty()) return;
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Vector3 eye = camera.transform().position();
    _meshProgram.Use();
    _meshProgram.Set("uViewProjection", viewProjection);
    SetLighting(camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    // Every GL call crosses into JavaScript in a browser: the winding, the tint and the mesh are set
    // only when they differ from the draw before.
    GLenum frontFace = GL_CW;
    // Front faces are clockwise here, the reverse of GL's default. Setting it now makes GL agree
    // with the tracked frontFace.
    glFrontFace(frontFace);
    std::optional<Color> tint;
    GLuint vao = 0;
    // Draws one entry, shared by the opaque and transparent passes. The tracked winding, tint and
    // vertex array carry over from one pass to the next.
    auto draw = [&](const Draw& d) {
        const Matrix4x4 model = d.renderer->transform().localToWorldMatrix();
        if (!MayBeVisible(viewProjection * model, d.mesh->boundsMin, d.mesh->boundsMax)) {
            ++_culled;
            return;
        }
        if (!d.mesh->uploaded) {
            Upload(*d.mesh, *d.source);
            // Upload ends with no vertex array bound, so the tracked value must go back to 0 or
            // the bind below could be skipped.
            vao = 0;   // the upload bound its own
        }
        const GLenum face = Determinant3(model) < 0.0f ? GL_CCW : GL_CW;   // a mirroring scale flips the winding
        if (face != frontFace) {
            glFrontFace(frontFace = face);
            ++_meshGlCalls;
        }
        _meshProgram.Set("uModel", model);
        _meshProgram.Set("uNormalMatrix", NormalMatrix(model));
        // The empty optional makes the first draw set its tint, whatever an earlier camera left in
        // the program.
        if (!tint || !(*tint == d.renderer->color)) {
            tint = d.renderer->color;
            _meshProgram.Set("uTint", *tint);
            ++_meshGlCalls;
        }
        if (d.mesh->vao != vao) {
            glBindVertexArray(vao = d.mesh->vao);
            ++_meshGlCalls;
        }
        glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        // Two matrices and the draw itself; the calls that can be skipped are counted where they
        // happen.
        _meshGlCalls += 3;
        ++_drawCalls;
    };
    glDisable(GL_BLEND);
    std::vector<const Draw*> transparent;
    for (const Draw& d : _draws) {
        if (d.transparent) transparent.push_back(&d);
        else draw(d);
    }
    if (!transparent.empty()) {
        // Far to near, keeping the draw list's order (sorting order) first.
        std::stable_sort(transparent.begin(), transparent.end(), [&](const Draw* a, const Draw* b) {
            // Sorting order wins over distance: a far mesh of order 1 is drawn after a near one of
            // order 0. Squared distances sort the same way as true ones and need no root.
            if (a->renderer->sortingOrder != b->renderer->sortingOrder)
                return a->renderer->sortingOrder < b->renderer->sortingOrder;
            return (a->renderer->transform().position() - eye).sqrMagnitude() >
                   (b->renderer->transform().position() - eye).sqrMagnitude();
        });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent meshes are still hidden by opaque ones but write no depth, so they do not
        // cut holes into each other.
        glDepthMask(GL_FALSE);
        for (const Draw* d : transparent) draw(*d);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    // Back to the winding each DrawMeshes call starts from.
    glFrontFace(GL_CW);
}

void GlSceneRenderer::DrawParticles(const Camera& camera) {
    if (_particleSystems.empty()) return;
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    const Vector3 right = camera.transform().right();
    const Vector3 up = camera.transform().up();
    _particleOrder.clear();
    for (ParticleSystem* system : _particleSystems)
        for (const auto& p : system->particles()) {
            // Depth is measured along the view direction. Particles behind the camera or before
            // the near plane are dropped here, as are fully transparent ones.
            const float depth = Vector3::Dot(p.position - eye, forward);
            if (depth > camera.nearClipPlane && p.color.a > 0.0f) _particleOrder.emplace_back(depth, &p);
        }
    if (_particleOrder.empty()) return;
    // Blending needs far to near, and one list across all systems lets overlapping systems mix
    // correctly.
    std::sort(_particleOrder.begin(), _particleOrder.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });

    _particleVertices.clear();
    // Four corners of ten floats each.
    _particleVertices.reserve(_particleOrder.size() * 40);
    static constexpr float kCorners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const auto& [depth, raw] : _particleOrder) {
        const auto& p = *static_cast<const ParticleSystem::Particle*>(raw);
        const float half = p.size * 0.5f;
        const float glow = GlowOf(p.color);
        for (const auto& c : kCorners) {
            // Spreading along the camera's own right and up axes turns each quad to face it, so
            // the vertices have to be rebuilt for every camera.
            const Vector3 v = p.position + right * (c[0] * half) + up * (c[1] * half);
            _particleVertices.insert(_particleVertices.end(),
                                     {v.x, v.y, v.z, c[0], c[1], p.color.r, p.color.g, p.color.b, p.color.a, glow});
        }
    }
    const size_t quads = _particleOrder.size();
    glBindVertexArray(_particleVao);
    // The index pattern is the same for any set of quads, so it is rewritten only when more are
    // needed. It starts with room for at least 1024 quads; 1500 quads would raise it to 9000
    // indices.
    if (quads * 6 > _particleIndexCapacity) {
        _particleIndexCapacity = std::max<size_t>(quads * 6, 6 * 1024);
        std::vector<uint32_t> indices(_particleIndexCapacity);
        for (size_t q = 0; q < _particleIndexCapacity / 6; ++q) {
            // Quad 2 starts at vertex 8 and gets the triangles 8, 9, 10 and 8, 10, 11.
            const auto b = static_cast<uint32_t>(q * 4);
            std::copy_n(std::array<uint32_t, 6>{b, b + 1, b + 2, b, b + 2, b + 3}.data(), 6, indices.data() + q * 6);
        }
        // Goes to _particleIbo through the vertex array bound above; without that bind it would
        // fill the wrong buffer or none.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleVertices.size() * sizeof(float)),
                 _particleVertices.data(), GL_STREAM_DRAW);
    _particleProgram.Use();
    _particleProgram.Set("uViewProjection", camera.projectionMatrix() * camera.worldToCameraMatrix());
    glEnable(GL_DEPTH_TEST);
    // The quads are tested against the meshes but must not hide one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader has already multiplied colour by alpha, so the source factor is one.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++_drawCalls;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Every 120th frame, frees the buffers of meshes that no longer exist. Until then a dead entry
// only holds memory, as Track recognises a reused address. It must run after the last camera,
// because the gathered draws point into _meshes.
void GlSceneRenderer::EndFrame() {
    if (_frame % 120 != 0) return;
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // erase returns the following entry, so the loop goes on without using the removed
            // iterator.
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
