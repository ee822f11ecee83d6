// Device input through the scripted backend: touches and their phases, key and button edges, axes,
// the on-screen controls and the motion sensors.

#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/SystemInfo.h"
#include "platform/input/TouchControls.h"
#include "platform/backends/scripted/ScriptedInput.h"
#include "platform/math/MathTypes.h"
#include "platform/runtime/GameObject.h"
#include "support/TestWorld.h"

#include "platform/math/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Engine;
using Engine::Testing::TestWorld;
using MathTesting::Near;

// Feeds a scripted device and checks what the game reads through Input, TouchControls and
// SystemInfo. Device calls are picked up by the next frame, so a test scripts its events, runs a
// frame and then reads; edges such as Began or key-down hold for that one frame. The readers are
// static and take no world, and the table tests build a fresh world for each case so that no held
// key or earlier tap carries over. The gyroscope is the exception to the frame rule: enabling it
// takes effect at once.
class InputTest : public ::testing::Test {
protected:
    InputTest() : script(*ScriptedInput::Install(w.world())) {}
    // Declared before script because members are built in declaration order: Install needs a
    // finished world.
    TestWorld w;
    ScriptedInput& script;
};

TEST_F(InputTest, TouchGoesThroughBeganMovedStationaryEndedOverFrames) {
    script.TouchDown(7, {100, 200});
    w.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 7);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(100, 200));
    EXPECT_EQ(t.deltaPosition, Vector2::zero);

    w.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // The delta runs from the last frame's position, not from the last move: (130,190) - (100,200)
    // = (30,-10), where the second move alone would give (20,-5).
    script.TouchMove(7, {110, 195});
    script.TouchMove(7, {130, 190});   // two moves in one frame add up
    w.Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(130, 190));
    EXPECT_EQ(t.deltaPosition, Vector2(30, -10));

    // A move and a lift in one frame fold into a single Ended touch that carries the final
    // position and the delta, so code that handles only Moved would miss these last 10 pixels.
    script.TouchMove(7, {140, 190});
    script.TouchUp(7);
    w.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.position, Vector2(140, 190));
    EXPECT_EQ(t.deltaPosition, Vector2(10, 0));

    // An ended touch stays listed for the frame that reports it and is gone in the next.
    w.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingersKeepTheOrderTheyWentDownIn) {
    // The higher id goes down first on purpose: the index follows the order of touching, not the
    // id.
    script.TouchDown(3, {10, 10});
    w.Frame();
    script.TouchDown(1, {50, 50});
    w.Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    // The cancelled finger keeps index 0 for its last frame, then finger 1 moves down from index 1
    // to 0. An index is therefore good for one frame only; fingerId is what follows a finger.
    script.TouchCancel(3);
    w.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    w.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    // Out of range reads a default touch and says so.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
    EXPECT_TRUE(w.log().Contains("GetTouch(5)"));
}

TEST_F(InputTest, TapBetweenTwoFramesIsSeenAsBeganThenEnded) {
    // Down and up both arrive before the frame. The up is held back to the next one, otherwise the
    // game would never see the touch begin.
    script.Tap(0, {300, 400});
    w.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    w.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    w.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SameFingerDownAgainInTheFrameItEndedStartsANewTouchNextFrame) {
    script.TouchDown(0, {10, 10});
    w.Frame();
    // One finger id cannot be both Ended and Began in a frame, so the new press waits. The ended
    // touch still reports its old spot (10,10), and (500,500) appears only with the new Began.
    script.TouchUp(0);
    script.TouchDown(0, {500, 500});
    w.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
    w.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(500, 500));
}

TEST_F(InputTest, TapCountGrowsForQuickTapsAtOneSpot) {
    struct Case {
        const char* what;
        double gap;        // seconds between the first tap's end and the second's start
        Vector2 second;
        int expected;
    };
    // The second case is off by (30,20), about 36 pixels, and still counts as the same spot, while
    // 200 pixels does not. Likewise a 0.1 s gap joins the taps and 0.5 s starts again at 1.
    const std::vector<Case> cases = {
        {"quick, same spot", 0.1, {200, 200}, 2},
        {"quick, a little off", 0.1, {230, 220}, 2},
        {"too slow", 0.5, {200, 200}, 1},
        {"too far", 0.1, {400, 200}, 1},
    };
    for (const Case& c : cases) {
        // A fresh world per case, so the taps of the case before cannot add to this one's
        // tapCount.
        TestWorld fresh;
        ScriptedInput& s = *ScriptedInput::Install(fresh.world());
        s.Tap(0, {200, 200});
        fresh.Frames(2);   // Began, then Ended
        fresh.Step(c.gap);
        s.Tap(0, c.second);
        fresh.Frame();
        ASSERT_EQ(Input::touchCount(), 1) << c.what;
        EXPECT_EQ(Input::GetTouch(0).tapCount, c.expected) << c.what;
    }
}

// Reads the keyboard in several hooks of one frame.
struct KeyProbe : Component {
    // Frame numbers rather than flags, so the test can tell both in which frame a hook saw the key
    // and whether it saw it more than once.
    std::vector<int> downInUpdate, downInLateUpdate, downInFixed;
    void FixedUpdate() override {
        if (Input::GetKeyDown(KeyCode::Escape)) downInFixed.push_back(static_cast<int>(Time::frameCount()));
    }
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) downInUpdate.push_back(static_cast<int>(Time::frameCount()));
    }
    void LateUpdate() override {
        if (Input::GetKeyDown(KeyCode::Escape)) downInLateUpdate.push_back(static_cast<int>(Time::frameCount()));
    }
};

TEST_F(InputTest, KeyDownAndUpLastExactlyOneFrameAndTheWholeFrameSeesThem) {
    auto* probe = w.Create("probe")->AddComponent<KeyProbe>();
    w.Frame();
    script.PressKey(KeyCode::Escape);
    w.Frame(0.02);   // one fixed step in this frame
    const int pressed = static_cast<int>(Time::frameCount());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());

    script.PressKey(KeyCode::Escape);   // a repeat while held is not a new press
    w.Frame(0.02);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));

    script.ReleaseKey(KeyCode::Escape);
    w.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    w.Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::anyKey());

    // A list of exactly one entry rules out a second sighting, including one from the repeated
    // PressKey.
    EXPECT_EQ(probe->downInUpdate, std::vector<int>{pressed});
    EXPECT_EQ(probe->downInLateUpdate, std::vector<int>{pressed});
    // Holds only because the pressed frame has a single fixed step; two steps in that frame would
    // record the same number twice.
    EXPECT_EQ(probe->downInFixed, std::vector<int>{pressed});
}

TEST_F(InputTest, KeyTappedBetweenFramesIsDownInOneFrameAndUpInTheNext) {
    // As with a finger tap, the release waits a frame, so a press shorter than a frame still gives
    // a down edge and then an up edge.
    script.TapKey(KeyCode::Alpha7);
    w.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha7));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Alpha7));
    w.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Alpha7));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Alpha7));
    w.Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Alpha7));
    // Other keys were never touched.
    EXPECT_FALSE(Input::GetKey(KeyCode::Alpha8));
}

TEST_F(InputTest, TapsFasterThanFramesDoNotPileUp) {
    int downs = 0, began = 0;
    // Each frame adds a full tap, but a tap takes two frames to show. Playing all 60 would need
    // about 120 frames and leave a backlog of some 60, so taps have to be merged or dropped.
    for (int frame = 0; frame < 60; ++frame) {
        script.TapKey(KeyCode::Space);
        script.Tap(0, {10, 10});
        w.Frame();
        downs += Input::GetKeyDown(KeyCode::Space);
        for (int i = 0; i < Input::touchCount(); ++i) began += Input::GetTouch(i).phase == TouchPhase::Began;
        ASSERT_LE(Input::touchCount(), 1);
    }
    // Alternating down and up gives about 30 presses in 60 frames; asking for 15 leaves slack
    // while still proving that fast tapping is not swallowed.
    EXPECT_GE(downs, 15);
    EXPECT_GE(began, 15);
    w.Frames(3);   // the backlog drains in a few frames and leaves nothing held
    // Watches ten more frames, since a leftover event could surface late rather than straight
    // after the drain.
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_FALSE(Input::GetKey(KeyCode::Space));
        EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
        EXPECT_EQ(Input::touchCount(), 0);
        w.Frame();
    }
}

TEST_F(InputTest, MouseButtonsAndPointer) {
    script.SetPointer({640, 12});
    script.PressMouseButton(0);
    w.Frame();
    EXPECT_TRUE(Near(Input::mousePosition(), Vector3(640, 12, 0)));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    script.ReleaseMouseButton(0);
    w.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A button number outside the device's range reads as not held instead of failing.
    EXPECT_FALSE(Input::GetMouseButton(99));
}

TEST_F(InputTest, HorizontalAndVerticalCombineKeysAndStick) {
    struct Case {
        std::vector<KeyCode> held;
        float stickX;
        float horizontal;
        float vertical;
    };
    // Keys on one axis add up first, so left and right give -1 + 1 = 0. That sum then meets the
    // stick: D gives 1.0 against -0.4, and 1.0 is the larger in size.
    const std::vector<Case> cases = {
        {{}, 0.0f, 0.0f, 0.0f},
        {{KeyCode::RightArrow}, 0.0f, 1.0f, 0.0f},
        {{KeyCode::A, KeyCode::UpArrow}, 0.0f, -1.0f, 1.0f},
        {{KeyCode::LeftArrow, KeyCode::RightArrow}, 0.0f, 0.0f, 0.0f},
        {{}, -0.4f, -0.4f, 0.0f},
        {{KeyCode::D}, -0.4f, 1.0f, 0.0f},   // the larger deflection wins
        {{}, 3.0f, 1.0f, 0.0f},              // a stick out of range is clamped
    };
    for (const Case& c : cases) {
        TestWorld fresh;
        ScriptedInput& s = *ScriptedInput::Install(fresh.world());
        for (KeyCode k : c.held) s.PressKey(k);
        s.SetAxis("Horizontal", c.stickX);
        fresh.Frame();
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical);
    }
}

TEST_F(InputTest, TouchControlsAxesAndFireButton) {
    script.SetControlAxis("Mouse X", 0.25f);
    // Out of range on purpose: -2 is clamped to -1 when read.
    script.SetControlAxis("Mouse Y", -2.0f);
    script.PressControl("Fire1");
    w.Frame();
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 0.25f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse Y"), -1.0f);
    EXPECT_TRUE(TouchControls::GetButton("Fire1"));
    EXPECT_TRUE(TouchControls::GetButtonDown("Fire1"));

    w.Frame();
    EXPECT_TRUE(TouchControls::GetButton("Fire1"));
    EXPECT_FALSE(TouchControls::GetButtonDown("Fire1"));
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 0.25f);   // values stay until changed

    script.ReleaseControl("Fire1");
    script.SetControlAxis("Mouse X", 0.0f);
    w.Frame();
    EXPECT_FALSE(TouchControls::GetButton("Fire1"));
    EXPECT_TRUE(TouchControls::GetButtonUp("Fire1"));
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
    w.Frame();
    EXPECT_FALSE(TouchControls::GetButtonUp("Fire1"));
}

TEST_F(InputTest, UnknownNamesReadZeroWithOneWarningPerName) {
    // Setting or pressing an unknown name is accepted here without failing; the warnings counted
    // below are tied to the name.
    script.SetControlAxis("Throttle", 1.0f);   // not a control of the kit
    script.PressControl("Jump");
    w.Frame();
    // Three rounds in separate frames, so a count of 1 shows that a warning is given once per
    // name, not once per read or per frame.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TouchControls::GetAxis("Throttle"), 0.0f);
        EXPECT_FALSE(TouchControls::GetButton("Jump"));
        EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);   // the kit's axis, not a device axis
        w.Frame();
    }
    EXPECT_EQ(w.log().Count("'Throttle'"), 1);
    EXPECT_EQ(w.log().Count("'Jump'"), 1);
    EXPECT_EQ(w.log().Count("'Mouse X'"), 1);

    // A declared control works like the kit's own.
    InputModule::Current()->DeclareControlButton("Jump");
    // Pressed again after the declaration, and expected as a fresh down edge: the press made while
    // the name was unknown must not have left the button held.
    script.PressControl("Jump");
    w.Frame();
    EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
}

TEST_F(InputTest, AccelerometerAndGyroscope) {
    // Nothing present: sensors read zero and the gyroscope will not switch on.
    w.Frame();
    EXPECT_FALSE(SystemInfo::supportsGyroscope());
    EXPECT_FALSE(SystemInfo::supportsAccelerometer());
    // Without a sensor the request is refused, so callers have to read enabled() back instead of
    // assuming it worked.
    Input::gyro().SetEnabled(true);
    EXPECT_FALSE(Input::gyro().enabled());
    EXPECT_FALSE(script.gyroscopeEnabled());
    EXPECT_TRUE(Near(Input::acceleration(), Vector3::zero));

    // A phone lying face up.
    script.SetAcceleration({0.0f, 0.0f, -1.0f});
    // The sensor now exists and has values, yet the game still reads zero gravity until it enables
    // the gyroscope. Acceleration needs no such step.
    script.SetGyroscopePresent(true);
    script.SetGravity({0.0f, 0.0f, -1.0f});
    script.SetRotationRate({0.0f, 0.5f, 0.0f});
    w.Frame();
    EXPECT_TRUE(SystemInfo::supportsGyroscope());
    EXPECT_TRUE(Near(Input::acceleration(), Vector3(0, 0, -1)));
    EXPECT_TRUE(Near(Input::gyro().gravity(), Vector3::zero)) << "off until enabled";

    Gyroscope* gyro = &Input::gyro();
    // No frame runs between enabling and reading, so the values already set on the device must
    // show immediately.
    gyro->SetEnabled(true);
    EXPECT_TRUE(gyro->enabled());
    EXPECT_TRUE(script.gyroscopeEnabled());
    EXPECT_TRUE(Near(gyro->gravity(), Vector3(0, 0, -1)));
    EXPECT_TRUE(Near(gyro->rotationRate(), Vector3(0, 0.5f, 0)));

    // Tilted to the right: the handle follows the new frame's values.
    script.SetGravity({0.6f, 0.0f, -0.8f});
    w.Frame();
    EXPECT_TRUE(Near(gyro->gravity(), Vector3(0.6f, 0, -0.8f)));

    // The sensor goes away (a pad unplugged): the gyroscope switches off.
    script.SetGyroscopePresent(false);
    w.Frame();
    EXPECT_FALSE(gyro->enabled());
    EXPECT_FALSE(script.gyroscopeEnabled());
    // The reading drops to zero instead of freezing at the last tilt of (0.6, 0, -0.8).
    EXPECT_TRUE(Near(gyro->gravity(), Vector3::zero));
}

TEST_F(InputTest, TimelineStepsRunAtTheirTime) {
    // Added out of order, the later step first, to show that time decides and not the order of the
    // calls.
    script.At(0.5, [](ScriptedInput& s) { s.TapKey(KeyCode::Space); });
    script.At(0.1, [](ScriptedInput& s) { s.TouchDown(0, {1, 1}); });
    w.Step(0.1);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    bool seen = false;
    // 40 frames of 1/60 s reach about 0.77 s, well past 0.5, and the limit ends the loop if the
    // key never arrives.
    for (int i = 0; i < 40 && !seen; ++i) {
        w.Frame();
        seen = Input::GetKeyDown(KeyCode::Space);
    }
    EXPECT_TRUE(seen);
    // A step can run only at a frame boundary, so it may come up to one frame late; the extra 1e-6
    // absorbs rounding.
    EXPECT_NEAR(Time::unscaledTime(), 0.5, 1.0 / 60.0 + 1e-6);
}

TEST(InputWithoutModule, ReadsAsAnIdleDevice) {
    // Built without the fixture, which would install a device. Game code may read input in such a
    // world, so each reader has to answer with its idle value.
    TestWorld w;
    w.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(TouchControls::GetButton("Fire1"));
    EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
    Input::gyro().SetEnabled(true);
    EXPECT_FALSE(Input::gyro().enabled());
    EXPECT_FALSE(SystemInfo::supportsGyroscope());
}

TEST(KeyCodeNames, RoundTripIgnoringCase) {
    // Also catches a key without a name or two keys sharing one: the first would parse as None,
    // the second as the other key.
    for (int i = 1; i < KeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(ParseKeyCode(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    EXPECT_EQ(ParseKeyCode("escape"), KeyCode::Escape);
    EXPECT_EQ(ParseKeyCode("f10"), KeyCode::F10);
    EXPECT_EQ(ParseKeyCode("NoSuchKey"), KeyCode::None);
    // Count is not a key, so its name falls back to "None", matching what parsing an unknown name
    // returns.
    EXPECT_EQ(KeyCodeName(KeyCode::Count), "None");
}

} // namespace
