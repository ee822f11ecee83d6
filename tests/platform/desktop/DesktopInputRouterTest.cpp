#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/input/DesktopInputRouter.h"
#include "platform/render/DisplayModule.h"
#include "platform/gui/GuiModule.h"
#include "platform/ui/Image.h"
#include "platform/input/OnScreenControls.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>

namespace Engine {
namespace {

using Kind = InputEvent::Kind;

// A 1280 x 720 screen with a button at (100..300, 500..560) and the on-screen controls: the stick's
// base centred at (116, 116) with radius 80, the fire button at (1180, 100) with radius 64.
class DesktopInputRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* canvas = w.Create("canvas")->AddComponent<Canvas>();
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
        GameObject* b = w.Create("button", &canvas->transform());
        auto* rt = b->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2::zero;
        rt->sizeDelta = {200, 60};
        rt->SetAnchoredPosition({100, 500});
        b->AddComponent<Image>();
        b->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        controls = w.Create("hud")->AddComponent<OnScreenControls>();
        w.Frame();
    }

    InputPoll Poll() {
        InputPoll poll;
        router.TakePoll(now += 1.0 / 60.0, poll);
        return poll;
    }
    static std::vector<std::string> Controls(const InputPoll& poll) {
        std::vector<std::string> out;
        for (const auto& e : poll.events)
            if (e.kind == Kind::ControlDown || e.kind == Kind::ControlUp)
                out.push_back((e.kind == Kind::ControlDown ? "down " : "up ") + e.name);
        return out;
    }

    Testing::TestWorld w;
    DesktopInputRouter router{w.world()};
    OnScreenControls* controls = nullptr;
    int clicks = 0;
    double now = 0.0;
};

TEST_F(DesktopInputRouterTest, LeftMouseFiresUnlessTheUiOrTheControlsTakeIt) {
    router.MouseButton(0, true, {640, 360});   // open sky: fire
    router.MouseButton(0, false, {640, 360});
    EXPECT_EQ(Controls(Poll()), (std::vector<std::string>{"down Fire1", "up Fire1"}));

    router.MouseButton(0, true, {200, 530});   // on the button: a click, no shot
    router.MouseButton(0, false, {200, 530});
    const InputPoll onButton = Poll();
    EXPECT_TRUE(Controls(onButton).empty());
    EXPECT_EQ(clicks, 1);
    // The game still sees the mouse button itself.
    EXPECT_EQ(onButton.events.front().kind, Kind::MouseDown);

    router.MouseButton(0, true, {1180, 100});   // the on-screen fire button fires too
    EXPECT_EQ(Controls(Poll()), (std::vector<std::string>{"down Fire1"}));
    router.MouseButton(0, false, {1180, 100});
    EXPECT_EQ(Controls(Poll()), (std::vector<std::string>{"up Fire1"}));
}

// Over a mission's empty view a finger, the right mouse button or the pad's right stick swings the
// chase camera: "Orbit X/Y" follow the drag from where it went down and fall back to 0 when it lifts.
// A finger on the controls or the UI orbits nothing.
TEST_F(DesktopInputRouterTest, ADragOnTheEmptyViewOrTheRightStickOrbitsTheCamera) {
    const auto orbit = [&] {
        InputPoll poll = Poll();
        return Vector2{poll.state.controlAxes["Orbit X"], poll.state.controlAxes["Orbit Y"]};
    };
    router.Finger(3, Kind::TouchDown, {640, 360});
    router.Finger(3, Kind::TouchMove, {740, 320});
    EXPECT_EQ(orbit(), (Vector2{100 * DesktopInputRouter::kOrbitAxisPerPixel, -40 * DesktopInputRouter::kOrbitAxisPerPixel}));
    EXPECT_EQ(orbit().x, 100 * DesktopInputRouter::kOrbitAxisPerPixel) << "held where it is while the finger stays";
    router.Finger(3, Kind::TouchMove, {2000, 360});
    EXPECT_EQ(orbit().x, 1.0f) << "kept in the kit's range";
    router.Finger(3, Kind::TouchUp, {2000, 360});
    EXPECT_EQ(orbit(), Vector2::zero);

    router.Finger(4, Kind::TouchDown, {200, 530});   // on the UI button
    router.Finger(4, Kind::TouchMove, {400, 530});
    EXPECT_EQ(orbit(), Vector2::zero);
    router.Finger(4, Kind::TouchUp, {400, 530});

    router.MouseButton(1, true, {640, 360});
    router.MouseMove({600, 360});
    EXPECT_EQ(orbit().x, -40 * DesktopInputRouter::kOrbitAxisPerPixel);
    router.MouseButton(1, false, {600, 360});
    EXPECT_EQ(orbit(), Vector2::zero);
    EXPECT_TRUE(Controls(Poll()).empty()) << "the right button fires nothing";

    router.PadLookStick({0.1f, -1.0f});   // inside the dead zone across, full down
    EXPECT_EQ(orbit(), (Vector2{0.0f, -1.0f}));
}

TEST_F(DesktopInputRouterTest, FireStaysHeldWhileAnySourceHoldsIt) {
    router.Key(KeyCode::Space, true);
    router.PadButtonChanged(PadButton::Fire, true);
    router.Key(KeyCode::Space, false);   // the pad still holds it
    EXPECT_EQ(Controls(Poll()), (std::vector<std::string>{"down Fire1"}));
    EXPECT_TRUE(router.fireHeld());
    router.PadButtonChanged(PadButton::Fire, false);
    EXPECT_EQ(Controls(Poll()), (std::vector<std::string>{"up Fire1"}));
}

TEST_F(DesktopInputRouterTest, KeysReachTheGameOnceAndPadButtonsActAsKeys) {
    router.Key(KeyCode::Escape, true);
    router.Key(KeyCode::Escape, true);   // auto-repeat
    router.Key(KeyCode::Escape, false);
    router.PadButtonChanged(PadButton::SwitchCamera, true);
    router.PadButtonChanged(PadButton::Back, true);
    const InputPoll poll = Poll();
    ASSERT_EQ(poll.events.size(), 4u);
    EXPECT_EQ(poll.events[0].key, KeyCode::Escape);
    EXPECT_EQ(poll.events[1].kind, Kind::KeyUp);
    EXPECT_EQ(poll.events[2].key, KeyCode::C);
    EXPECT_EQ(poll.events[3].key, KeyCode::Escape);
}

TEST_F(DesktopInputRouterTest, StickFollowsTheStrongestSource) {
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        Vector2 pad;
        std::optional<Vector2> finger;   // where a finger holds the on-screen stick
        Vector2 expected;
    };
    const Case cases[] = {
        {"nothing", {}, {}, {}, {0, 0}},
        {"arrows", {KeyCode::RightArrow, KeyCode::UpArrow}, {}, {}, {1, 1}},
        {"WASD", {KeyCode::A, KeyCode::S}, {}, {}, {-1, -1}},
        {"opposite keys cancel", {KeyCode::A, KeyCode::D}, {}, {}, {0, 0}},
        {"pad, dead zone", {}, {0.1f, -0.1f}, {}, {0, 0}},
        {"pad, past the dead zone", {}, {1.0f, -0.575f}, {}, {1.0f, -0.5f}},
        {"on-screen stick, half right", {}, {}, Vector2(156, 116), {0.5f, 0.0f}},
        {"on-screen stick, clamped to the rim", {}, {}, Vector2(116, 400), {0.0f, 1.0f}},
        {"stronger wins per axis", {KeyCode::LeftArrow}, {0.0f, 0.575f}, Vector2(156, 116), {-1.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        for (KeyCode k : c.keys) router.Key(k, true);
        router.PadStick(c.pad);
        if (c.finger) {
            router.Finger(7, Kind::TouchDown, {116, 116});
            router.Finger(7, Kind::TouchMove, *c.finger);
        }
        const InputPoll poll = Poll();
        EXPECT_NEAR(poll.state.controlAxes.at("Mouse X"), c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(poll.state.controlAxes.at("Mouse Y"), c.expected.y, 1e-4f) << c.what;
        for (KeyCode k : c.keys) router.Key(k, false);
        if (c.finger) router.Finger(7, Kind::TouchUp, *c.finger);
        router.PadStick({});
        Poll();
    }
}

TEST_F(DesktopInputRouterTest, FingersAreTouchesNumberedFromZeroAndPressUiButtons) {
    router.Finger(9001, Kind::TouchDown, {640, 360});
    router.Finger(42, Kind::TouchDown, {200, 530});
    router.Finger(42, Kind::TouchUp, {200, 530});
    router.Finger(5, Kind::TouchMove, {1, 1});   // never went down: ignored
    const InputPoll poll = Poll();
    ASSERT_EQ(poll.events.size(), 3u);
    EXPECT_EQ(poll.events[0].id, 0);
    EXPECT_EQ(poll.events[1].id, 1);
    EXPECT_EQ(poll.events[2].kind, Kind::TouchUp);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Controls(poll).empty());   // a finger on the view does not fire
    router.Finger(77, Kind::TouchDown, {10, 700});   // the lowest free id again
    EXPECT_EQ(Poll().events[0].id, 1);
}

TEST_F(DesktopInputRouterTest, ControlsThatGoAwayReleaseFire) {
    router.Finger(1, Kind::TouchDown, {1180, 100});
    EXPECT_EQ(Controls(Poll()), (std::vector<std::string>{"down Fire1"}));
    controls->SetEnabled(false);
    EXPECT_EQ(Controls(Poll()), (std::vector<std::string>{"up Fire1"}));
}

TEST_F(DesktopInputRouterTest, PadMotionReadsLikeAPhoneLyingFaceUp) {
    router.SetPadSensors(true, true);
    // At rest the pad's accelerometer pushes up out of its face (+Y).
    router.PadAcceleration({0.0f, DesktopInputRouter::kStandardGravity, 0.0f});
    // Turning about the pad's own vertical (+Y) is turning about the phone's screen normal (+Z).
    router.PadRotation({0.0f, 2.0f, 0.0f});
    Poll();
    const InputPoll poll = Poll();
    EXPECT_TRUE(poll.state.accelerometerPresent);
    EXPECT_TRUE(poll.state.gyroscopePresent);
    EXPECT_EQ(poll.state.acceleration, Vector3(0, 0, -1));
    EXPECT_EQ(poll.state.gravity, Vector3(0, 0, -1));
    EXPECT_EQ(poll.state.rotationRate, Vector3(0, 0, 2));
    // Tilted with its far edge up (like a phone held upright): gravity moves to the phone's -Y.
    router.PadAcceleration({0.0f, 0.0f, -DesktopInputRouter::kStandardGravity});
    EXPECT_EQ(Poll().state.acceleration, Vector3(0, -1, 0));
    // 63 polls 1/60 s apart have integrated 2 rad/s about +Z so far.
    for (int i = 0; i < 60; ++i) Poll();
    float angle = 0.0f;
    Vector3 axis;
    Poll().state.attitude.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 2.0f * Mathf::Rad2Deg * 63.0f / 60.0f, 0.5f);
    EXPECT_NEAR(axis.z, 1.0f, 1e-3f);
}

TEST(DeviceOrientationTest, BrowserAnglesGiveGravityInTheDeviceFrame) {
    struct Case {
        float beta, gamma;
        Vector3 gravity;
        const char* pose;
    };
    const Case cases[] = {
        {0, 0, {0, 0, -1}, "lying face up"},
        {90, 0, {0, -1, 0}, "held upright, top edge up"},
        {-90, 0, {0, 1, 0}, "upside down"},
        {0, 90, {1, 0, 0}, "right edge down"},
        {0, -90, {-1, 0, 0}, "left edge down"},
        {180, 0, {0, 0, 1}, "lying face down"},
        {30, 0, {0, -0.5f, -0.8660254f}, "top raised by 30 degrees"},
        {0, -45, {-0.7071068f, 0, -0.7071068f}, "rolled left by 45 degrees"},
    };
    for (const Case& c : cases) {
        const Vector3 g = DesktopInputRouter::GravityFromOrientation(c.beta, c.gamma);
        EXPECT_NEAR(g.x, c.gravity.x, 1e-5f) << c.pose;
        EXPECT_NEAR(g.y, c.gravity.y, 1e-5f) << c.pose;
        EXPECT_NEAR(g.z, c.gravity.z, 1e-5f) << c.pose;
        EXPECT_NEAR(g.magnitude(), 1.0f, 1e-5f) << c.pose;
    }
}

TEST(DesktopInputRouterOrientation, TiltIsReadInThePicturesAxesHoweverThePhoneIsTurned) {
    // Tipping the phone to the right of the picture by 30 degrees, in each way it can be held:
    // down must lean towards +X of the screen, whatever edge of the device that is.
    struct Case {
        int screenAngle;
        float beta, gamma;   // the same tip in the device's own angles
        const char* pose;
    };
    const Case cases[] = {
        {0, 0, 30, "upright: the right edge goes down"},
        {90, 30, 0, "landscape, top to the left: the top edge rises"},
        {270, -30, 0, "landscape, top to the right: the top edge goes down"},
        {-90, -30, 0, "the same, as some browsers report it"},
        {180, 0, -30, "upside down: the device's left edge goes down"},
    };
    for (const Case& c : cases) {
        const Vector3 g = DesktopInputRouter::ScreenFromDevice(
            DesktopInputRouter::GravityFromOrientation(c.beta, c.gamma), c.screenAngle);
        EXPECT_NEAR(g.x, 0.5f, 1e-5f) << c.pose;
        EXPECT_NEAR(g.y, 0.0f, 1e-5f) << c.pose;
        EXPECT_NEAR(g.z, -0.8660254f, 1e-5f) << c.pose;
    }
    // Tipping the top of the picture away and down, in landscape: the device's right edge goes down.
    const Vector3 lifted = DesktopInputRouter::ScreenFromDevice(DesktopInputRouter::GravityFromOrientation(0, 30), 90);
    EXPECT_NEAR(lifted.y, 0.5f, 1e-5f);
    EXPECT_NEAR(lifted.x, 0.0f, 1e-5f);
}

TEST_F(DesktopInputRouterTest, PhoneAccelerometerReadsAsGiven) {
    router.SetPadSensors(true, false);
    router.DeviceAcceleration(DesktopInputRouter::GravityFromOrientation(0, 0));
    Poll();
    router.DeviceAcceleration(DesktopInputRouter::GravityFromOrientation(0, 90));
    const InputPoll poll = Poll();
    EXPECT_TRUE(poll.state.accelerometerPresent);
    EXPECT_NEAR(poll.state.acceleration.x, 1.0f, 1e-5f);
    // Gravity follows slowly: one reading moves it a tenth of the way.
    EXPECT_NEAR(poll.state.gravity.x, 0.1f, 1e-5f);
    EXPECT_NEAR(poll.state.gravity.z, -0.9f, 1e-5f);
}

TEST(OnScreenControlsTest, TouchScreenOnlyControlsStayAwayFromMouseAndKeys) {
    Testing::TestWorld w(1);
    auto* controls = w.Create("hud")->AddComponent<OnScreenControls>();
    controls->onlyOnTouchScreens = true;
    w.Frame();
    EXPECT_EQ(OnScreenControls::ActiveIn(w.world()), nullptr);
    EXPECT_FALSE(controls->PointerDown(1, controls->fireCentre()));
    EXPECT_TRUE(GuiModule::Of(w.world()).commands().empty());

    w.input().SetTouchScreen(true);
    w.Frame();
    EXPECT_EQ(OnScreenControls::ActiveIn(w.world()), controls);
    EXPECT_TRUE(controls->PointerDown(1, controls->fireCentre()));
    EXPECT_TRUE(controls->fireHeld());
    EXPECT_EQ(GuiModule::Of(w.world()).commands().size(), 3u);
}

TEST(OnScreenControlsTest, DrawsStickAndButtonWithTheGuiAndScalesWithTheScreen) {
    Testing::TestWorld w(1);
    DisplayModule::Of(w.world()).SetSize(2560, 1440);
    auto* controls = w.Create("hud")->AddComponent<OnScreenControls>();
    EXPECT_EQ(controls->stickCentre(), Vector2(232, 232));
    EXPECT_FLOAT_EQ(controls->fireRadiusPixels(), 128.0f);
    EXPECT_TRUE(controls->PointerDown(3, {232 + 80, 232}));
    EXPECT_EQ(controls->stick(), Vector2(0.5f, 0.0f));
    EXPECT_FALSE(controls->PointerDown(4, {1280, 720}));   // the middle of the screen is the game's
    w.Frame();
    const auto& commands = GuiModule::Of(w.world()).commands();
    ASSERT_EQ(commands.size(), 3u);   // base, knob, button
    // The knob sits half a radius right of the base's centre, in GUI pixels (y down).
    EXPECT_NEAR(commands[1].rect.center().x, 232 + 80, 0.01f);
    EXPECT_NEAR(commands[1].rect.center().y, 1440 - 232, 0.01f);
    EXPECT_TRUE(controls->PointerUp(3));
    EXPECT_EQ(controls->stick(), Vector2::zero);
}

} // namespace
} // namespace Engine
