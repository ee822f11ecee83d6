/*
 * Checks how a Camera converts between world, viewport and screen points, how Camera::main() and
 * Camera::allCameras() choose and order cameras, and what Camera::current() returns at different
 * moments of a frame. The projection tests share a fixture with a 1280 x 720 display and compare
 * against positions worked out by hand. The tests of the current camera build their own worlds and
 * look from inside callbacks, since by the end of a frame there is no current camera to ask about.
 */
#include "platform/render/Camera.h"
#include "platform/render/DisplayModule.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Presentation.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"
#include "platform/runtime/World.h"
#include "platform/math/MathTestHelpers.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Engine;
using MathTesting::Near;

namespace {

// Lets a test run its own code inside Update and OnGUI; a callback left empty is skipped.
struct GuiProbe : Component {
    std::function<void()> update, gui;
    void Update() override {
        if (update) update();
    }
    void OnGUI() override {
        if (gui) gui();
    }
};

class CameraFixture : public ::testing::Test {
protected:
    // The expected pixels in the fixture's tests follow from this size, with the centre at (640,
    // 360), except where a test resizes the display.
    void SetUp() override { Presentation::Install(w.world(), 1280, 720); }

    Camera* MakeCamera(const std::string& name, const Vector3& position = Vector3::zero,
                       const Quaternion& rotation = Quaternion::identity) {
        GameObject* g = w.Create(name);
        g->transform().SetPositionAndRotation(position, rotation);
        return g->AddComponent<Camera>();
    }

    Testing::TestWorld w;
};

} // namespace

TEST_F(CameraFixture, ProjectsKnownPointsToTheScreen) {
    Camera* cam = MakeCamera("cam", {0, 0, 0});
    // Half of a 60 degree vertical field of view, which the new camera is expected to have. At
    // depth 10 the top edge of the view is then 10 * tan(30°), about 5.77 units above the centre.
    const float tanHalf = std::tan(30.0f * Mathf::Deg2Rad);
    const float aspect = 1280.0f / 720.0f;
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 screen;
    };
    // Screen x and y are pixels from the bottom left and z is the depth along the view. Behind the
    // camera the depth is negative, and dividing by it flips the side: a point on the right edge's
    // slope at depth -5 comes out at x = 0 instead of 1280.
    const Case cases[] = {
        {"centre", {0, 0, 10}, {640, 360, 10}},
        {"top edge", {0, 10 * tanHalf, 10}, {640, 720, 10}},
        {"right edge", {10 * tanHalf * aspect, 0, 10}, {1280, 360, 10}},
        {"bottom-left corner", {-20 * tanHalf * aspect, -20 * tanHalf, 20}, {0, 0, 20}},
        {"straight behind: centre, negative depth", {0, 0, -5}, {640, 360, -5}},
        {"behind and to the right: mirrored to the left", {5 * tanHalf * aspect, 0, -5}, {0, 360, -5}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f)) << c.what;

    // In viewport space the same top edge is y = 1 whatever the pixel size, and z is still the
    // depth in world units.
    const Vector3 viewport = cam->WorldToViewportPoint({0, 10 * tanHalf, 10});
    EXPECT_TRUE(Near(viewport, {0.5f, 1.0f, 10.0f}, 1e-5f));
}

TEST_F(CameraFixture, FollowsTheCameraPoseAndViewportRect) {
    // Yawed a quarter turn right: it looks down +X and its right is -Z.
    Camera* cam = MakeCamera("cam", {100, 5, 0}, Quaternion::Euler(0, 90, 0));
    // The point is 10 units along +X from the camera at x = 100, so it lies in the centre at depth
    // 10.
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({110, 5, 0}), {640, 360, 10}, 1e-2f));
    // A step towards -Z is a step to this camera's right, so x must grow past the centre.
    EXPECT_GT(cam->WorldToScreenPoint({110, 5, -1}).x, 640.0f);
    EXPECT_GT(cam->WorldToScreenPoint({110, 6, 0}).y, 360.0f);

    // The right half of the screen: the view centre lands at three quarters of the width.
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    // The aspect comes from the camera's own part of the screen: half of 1280 is 640 wide, still
    // 720 high.
    EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 720.0f);
    // The rect starts at 640 and is 640 wide, so its centre is 640 + 320 = 960.
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({110, 5, 0}), {960, 360, 10}, 1e-2f));
}

TEST_F(CameraFixture, ViewportAndScreenConvertBothWays) {
    Camera* cam = MakeCamera("cam", {3, 4, 5}, Quaternion::Euler(10, 20, 30));
    cam->rect = {0.25f, 0.1f, 0.5f, 0.8f};
    // The rect scaled by the screen: 0.25 * 1280 = 320, 0.1 * 720 = 72, 0.5 * 1280 = 640 and 0.8 *
    // 720 = 576.
    const Rect px = cam->pixelRect();
    EXPECT_NEAR(px.x, 320, 1e-3);
    EXPECT_NEAR(px.y, 72, 1e-3);
    EXPECT_NEAR(px.width, 640, 1e-3);
    EXPECT_NEAR(px.height, 576, 1e-3);
    EXPECT_TRUE(Near(cam->ViewportToScreenPoint({0, 0, 7}), {320, 72, 7}, 1e-3f));
    // The far corner is origin plus size: 320 + 640 = 960 and 72 + 576 = 648. The depth passes
    // through unchanged.
    EXPECT_TRUE(Near(cam->ViewportToScreenPoint({1, 1, 7}), {960, 648, 7}, 1e-3f));
    EXPECT_TRUE(Near(cam->ScreenToViewportPoint({640, 360, 2}), {0.5f, 0.5f, 2}, 1e-5f));

    for (const Vector3 world : {Vector3(3, 4, 50), Vector3(-20, 7, 40), Vector3(10, -3, 12)}) {
        // The z of the screen point keeps the depth, without which the way back would give a ray
        // and not a point.
        const Vector3 screen = cam->WorldToScreenPoint(world);
        EXPECT_TRUE(Near(cam->ScreenToWorldPoint(screen), world, 1e-3f));
    }
    // The ray through a screen point passes through what projects there.
    const Vector3 target(-20, 7, 40);
    const Camera::Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(target));
    // Measured from the ray's own origin, so the check holds wherever along the line of sight the
    // ray starts.
    const Vector3 toTarget = (target - ray.origin).normalized();
    EXPECT_TRUE(Near(ray.direction, toTarget, 1e-4f));
}

TEST_F(CameraFixture, MatricesAgreeWithTheProjection) {
    Camera* cam = MakeCamera("cam", {1, 2, 3}, Quaternion::Euler(-15, 40, 5));
    const Vector3 world(8, 1, 30);
    // The order matters: world to camera space first, then the projection.
    const Vector4 clip = cam->projectionMatrix() * (cam->worldToCameraMatrix() * Vector4(world, 1.0f));
    const Vector3 viewport = cam->WorldToViewportPoint(world);
    // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 turns that into the
    // viewport's 0 to 1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-5f);
    // Before the divide, w is the depth that the viewport point reports as z.
    EXPECT_NEAR(clip.w, viewport.z, 1e-4f);
    // Camera space looks along +z here, so one unit ahead in it is the position plus the forward
    // vector.
    EXPECT_TRUE(Near(cam->cameraToWorldMatrix().MultiplyPoint3x4({0, 0, 1}), cam->transform().position() + cam->transform().forward()));
}

TEST_F(CameraFixture, ScreenSizeComesFromTheDisplay) {
    EXPECT_EQ(Screen::width(), 1280);
    // Takes effect at once, with no frame in between: both Screen and the new camera's projection
    // must use the new size, whose centre is (960, 540).
    DisplayModule::Of(w.world()).SetSize(1920, 1080);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    Camera* cam = MakeCamera("cam");
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({0, 0, 1}), {960, 540, 1}, 1e-3f));
}

TEST(CameraMain, IsTheFirstEnabledTaggedCameraOnAnActiveObjectInCreationOrder) {
    Testing::TestWorld w;
    EXPECT_EQ(Camera::main(), nullptr);

    // Made first, tagged last: creation order still puts it first.
    GameObject* early = w.Create("early");
    Camera* earlyCam = early->AddComponent<Camera>();
    GameObject* untagged = w.Create("untagged");
    untagged->AddComponent<Camera>();
    GameObject* disabled = w.Create("disabled");
    disabled->SetTag("MainCamera");
    disabled->AddComponent<Camera>()->SetEnabled(false);
    GameObject* first = w.Create("first");
    first->SetTag("MainCamera");
    Camera* firstCam = first->AddComponent<Camera>();
    GameObject* second = w.Create("second");
    second->SetTag("MainCamera");
    Camera* secondCam = second->AddComponent<Camera>();

    // The first two cameras have no tag and the third is disabled, so the fourth one made is
    // chosen.
    EXPECT_EQ(Camera::main(), firstCam);
    first->SetActive(false);
    EXPECT_EQ(Camera::main(), secondCam);
    // The tag is looked at when asked, so tagging the oldest camera late puts it ahead of the
    // others.
    early->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), earlyCam);
    earlyCam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), secondCam);
    Object::Destroy(second);
    // The frame lets the destruction take effect. What remains is disabled, untagged or on an
    // inactive object, so there is no main camera.
    w.Frame();
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraFixture, AllCamerasAreTheEnabledOnesInDepthOrder) {
    Camera* a = MakeCamera("a");
    a->depth = 2;
    Camera* b = MakeCamera("b");
    b->depth = -1;
    Camera* c = MakeCamera("c");
    c->depth = 2;
    MakeCamera("off")->SetEnabled(false);
    // Lowest depth first; a and c share depth 2 and keep the order they were made in. The disabled
    // camera is left out.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

namespace {
// Renders without drawing, noting which camera was current for each one.
struct RecordingRender : RenderModule {
    RecordingRender() : RenderModule(true) {}
    std::vector<std::pair<Camera*, Camera*>> calls;   // (camera rendered, Camera::current() meanwhile)
    void RenderCamera(Camera& camera) override { calls.emplace_back(&camera, Camera::current()); }
};
} // namespace

TEST(CameraCurrent, IsNoneWhenNothingRenders) {
    Testing::TestWorld w;
    Presentation::Install(w.world());
    w.Create("cam")->AddComponent<Camera>();
    auto* probe = w.Create("probe")->AddComponent<GuiProbe>();
    // Counted so that the check inside the callback cannot pass merely because the callback was
    // not run.
    int guiCalls = 0;
    probe->gui = [&] {
        ++guiCalls;
        EXPECT_EQ(Camera::current(), nullptr);
    };
    w.Frames(2);
    EXPECT_EQ(guiCalls, 2);
}

TEST(CameraCurrent, IsTheRenderedCameraThenTheLastOneDuringTheGuiPass) {
    Testing::TestWorld w(1, Testing::TestWorld::Platform::None);
    auto* render = w->AddModule(std::make_unique<RecordingRender>());
    GameObject* hudObject = w.Create("hud cam");
    Camera* hud = hudObject->AddComponent<Camera>();
    // Made first but given the greater depth, so rendering by depth and rendering by creation
    // order give different results.
    hud->depth = 5;
    Camera* world = w.Create("world cam")->AddComponent<Camera>();
    world->depth = -1;
    w.Create("off")->AddComponent<Camera>()->SetEnabled(false);

    auto* probe = w.Create("probe")->AddComponent<GuiProbe>();
    std::vector<Camera*> inUpdate, inGui;
    probe->update = [&] { inUpdate.push_back(Camera::current()); };
    probe->gui = [&] { inGui.push_back(Camera::current()); };
    w.Frame();

    using Call = std::pair<Camera*, Camera*>;
    // The world camera at depth -1 comes before the HUD at 5, each being current during its own
    // call, and the disabled camera is not rendered.
    EXPECT_EQ(render->calls, (std::vector<Call>{{world, world}, {hud, hud}}));
    // Update comes before rendering, so no camera is current yet.
    EXPECT_EQ(inUpdate, (std::vector<Camera*>{nullptr}));
    // The GUI pass follows rendering and still sees the last camera drawn, the one on top.
    EXPECT_EQ(inGui, (std::vector<Camera*>{hud}));
    EXPECT_EQ(Camera::current(), nullptr);

    // The top camera switched off: the HUD follows the one still on screen.
    hud->SetEnabled(false);
    w.Frame();
    // The list also holds the first frame's entry, so only the newest one is compared.
    EXPECT_EQ(inGui.back(), world);
}
