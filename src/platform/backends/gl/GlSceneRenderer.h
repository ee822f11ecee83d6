#pragma once
// Draws one camera's view of the world with OpenGL 3.3: a gradient sky with the sun in it, the
// mesh renderers lit by the strongest directional light, a sky/ground ambient and up to four point
// lights, with distance fog that fades into the horizon colour, and the particle systems as
// camera-facing soft discs.
//
// Conventions it relies on: meshes wind front faces clockwise seen from outside (left-handed), so
// the front face is GL_CW unless a model matrix mirrors; a vertex with a zero normal is unlit (drawn
// at its full colour, fogged less), which tracers and flames use.
//
// Meshes whose bounds lie wholly outside the camera's view are skipped before they reach GL, and a
// mesh goes to the GPU only when a camera first sees it (a scene's first frame uploads what it
// shows, not the whole world).
//
// Particles: the renderer sorts them back to front and blends them premultiplied. How additive a
// particle is follows its colour's saturation: grey smoke blends like paint and darkens what is behind
// it, while saturated fire, explosions and muzzle flashes add light.

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/backends/gl/GlProgram.h"

#include "platform/backends/gl/GlHeaders.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

class Camera;
class Mesh;
class Renderer;
class World;

struct SkyColors {
    Color zenith{0.2f, 0.4f, 0.78f};
    Color horizon{0.7f, 0.8f, 0.9f};
    Color below{0.5f, 0.56f, 0.6f};   // under the horizon (seen past the edge of the ground)
};

class GlSceneRenderer {
public:
    // The sky of a world that has no SkySettings of its own.
    SkyColors sky;

    GlSceneRenderer() = default;
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Builds the shaders and buffers; false when the GL context cannot run them.
    bool Init();
    // Gathers the frame's renderers, lights and particle systems once for all cameras.
    void BeginFrame(World& world, const std::vector<Renderer*>& drawList);
    void RenderCamera(Camera& camera);
    // Cameras' pixel rectangles (display pixels) are drawn this much smaller: the scale of the
    // offscreen target the scene goes into.
    void SetPixelScale(float scale) { _pixelScale = scale; }
    // Drops GPU copies of meshes that no longer exist.
    void EndFrame();

    size_t drawCallsLastFrame() const { return _drawCalls; }
    size_t culledLastFrame() const { return _culled; }
    // GL calls the mesh draws made (uniforms, state, binds and draws), without the frame's set-up.
    size_t meshGlCallsLastFrame() const { return _meshGlCalls; }
    size_t cachedMeshes() const { return _meshes.size(); }

private:
    struct GpuMesh {
        std::weak_ptr<Mesh> source;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint32_t version = 0;
        Vector3 boundsMin, boundsMax;   // local
        bool uploaded = false;          // the buffers hold this version
    };
    struct Draw {
        GpuMesh* mesh;
        Mesh* source;
        Renderer* renderer;
        bool transparent;
    };
    struct PointLight {
        Vector3 position;
        float range;
        Color color;
    };

    // The mesh's entry, its bounds up to date; nullptr for a mesh that cannot be drawn.
    GpuMesh* Track(const std::shared_ptr<Mesh>& mesh);
    void Upload(GpuMesh& gpu, Mesh& mesh);
    void SetLighting(const Camera& camera);
    void DrawSky(const Camera& camera);
    void DrawMeshes(const Camera& camera);
    void DrawParticles(const Camera& camera);

    GlProgram _meshProgram, _skyProgram, _particleProgram;
    GLuint _skyVao = 0;
    GLuint _particleVao = 0, _particleVbo = 0, _particleIbo = 0;
    size_t _particleIndexCapacity = 0;

    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    std::vector<Draw> _draws;
    std::vector<class ParticleSystem*> _particleSystems;
    std::vector<float> _particleVertices;
    std::vector<std::pair<float, const void*>> _particleOrder;

    Vector3 _sunDirection{0.3f, 0.8f, 0.5f};   // towards the light
    Color _sunColor = Color::black;
    SkyColors _frameSky;   // this frame's sky: the world's SkySettings or `sky`
    float _fogDensity = 1.0f;
    std::vector<PointLight> _points;
    size_t _drawCalls = 0;
    size_t _meshGlCalls = 0;
    size_t _culled = 0;
    uint64_t _frame = 0;
    float _pixelScale = 1.0f;
};

} // namespace Engine
