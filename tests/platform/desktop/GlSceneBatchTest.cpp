// The scene renderer draws the renderers that share a mesh in one instanced draw, each with its own
// matrix and tint, a mirrored one in a draw of its own (its winding flips); checked in a real window
// on SDL's offscreen video driver, by the draw count and by the colours where each box should be.

#include "platform/backends/gl/GlRenderModule.h"
#include "platform/backends/sdl/DesktopPlatform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace Engine {
namespace {

// A box drawn at its full colour: zero normals are the renderer's unlit vertices.
std::shared_ptr<Mesh> UnlitBox() {
    std::shared_ptr<Mesh> box = PrimitiveMeshes::Box(Vector3::one);
    box->normals.assign(box->vertices.size(), Vector3::zero);
    return box;
}

TEST(GlSceneBatch, RenderersSharingAMeshAreOneDrawEachInItsOwnPlaceAndTint) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();   // the GL driver keeps allocations of its own past its unloading
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    World world;
    world.MakeCurrent();
    WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.vsync = false;
    options.samples = 0;
    std::string error;
    auto platform = DesktopPlatform::Install(world, options, error);
    if (!platform) GTEST_SKIP() << "no window: " << error;

    struct Placed {
        Vector3 position;
        Vector3 scale;
        Color tint;
    };
    const Placed shared[] = {{{-3, 0, 12}, Vector3::one, Color::red},
                             {{0, 0, 12}, Vector3::one, Color::green},
                             {{3, 0, 12}, Vector3::one, Color::blue},
                             {{0, 2.2f, 12}, {-1, 1, 1}, Color(1, 1, 0)}};   // mirrored: drawn only if its winding flips
    const Vector3 otherAt{0, -2.2f, 12};
    Camera* camera = nullptr;
    world.RegisterScene("Batches", [&](World& w) {
        GameObject* eye = w.CreateGameObject("Camera");
        camera = eye->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::black;
        const std::shared_ptr<Mesh> box = UnlitBox();
        for (const Placed& p : shared) {
            GameObject* g = w.CreateGameObject("Box");
            g->transform().SetLocalPosition(p.position);
            g->transform().SetLocalScale(p.scale);
            g->AddComponent<MeshRenderer>(box, p.tint);
        }
        GameObject* other = w.CreateGameObject("Other");
        other->transform().SetLocalPosition(otherAt);
        other->AddComponent<MeshRenderer>(UnlitBox(), Color::white);
    });
    ASSERT_TRUE(world.LoadSceneNow("Batches"));
    world.Frame(1.0 / 60.0);

    // The three alike, the mirrored one, the other mesh; a solid-colour clear draws no sky.
    EXPECT_EQ(platform->renderer().scene().drawCallsLastFrame(), 3u);
    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = platform->window().ReadPixels(width, height);
    auto colourAt = [&](const Vector3& world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(std::lround(p.x)), y = height - 1 - static_cast<int>(std::lround(p.y));
        const uint8_t* px = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
        return Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f);
    };
    auto near = [](const Color& a, const Color& b) {
        return std::fabs(a.r - b.r) < 0.1f && std::fabs(a.g - b.g) < 0.1f && std::fabs(a.b - b.b) < 0.1f;
    };
    for (const Placed& p : shared) {
        const Color seen = colourAt(p.position);
        EXPECT_TRUE(near(seen, p.tint)) << "at (" << p.position.x << ", " << p.position.y << "): " << seen.r << " " << seen.g << " "
                                        << seen.b;
    }
    EXPECT_TRUE(near(colourAt(otherAt), Color::white));
    EXPECT_TRUE(near(colourAt({-1.5f, 0, 12}), Color::black)) << "between the boxes";
    platform.reset();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

} // namespace
} // namespace Engine
