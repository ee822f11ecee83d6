/*
 * Flies a simulated jet through a player's controls and checks what reaches the flight model, the
 * weapons and the preference store. The fixture builds a slider and a jet in a test world; each
 * test then sets input axes, buttons or stored values, runs frames and reads the increments,
 * launches or log. Input set before a frame is seen in that frame, but the stick's effect on the
 * jet comes one frame later. A stored sensitivity has to be in place before the jet is built,
 * because the controls load it when they start.
 */
#include "flight/PlayerController.h"

#include "flight/FlightScene.h"
#include "platform/math/MathTestHelpers.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "services/property/SettingRange.h"

#include <cmath>

namespace {

using namespace FlightTesting;
using MathTesting::Near;

// Also the share of the remaining gap that roll and pitch close per frame, so the expected
// increments below are written as target · kFrameSeconds.
constexpr float kFrameSeconds = 1.0f / 60.0f;

struct PlayerControllerTest : FlightScene {
    Engine::Slider* slider = nullptr;
    FlightSystem* flight = nullptr;
    PlayerController* controls = nullptr;
    WeaponDouble* weapons = nullptr;

    // The setting is static and outlives the fixture, so a test that turns it off would otherwise
    // change how the next one steers.
    void TearDown() override { PlayerController::gyroSettings = true; }

    // The player's jet with its controls, weapons and the mission screen's sensitivity slider.
    void Player(const std::function<void(PlayerController&)>& configure = {}) {
        // The slider has to exist first, because the callback hands it to the controls while the
        // jet is being built.
        slider = w.Create("sensitivity slider")->AddComponent<Engine::Slider>();
        slider->SetMaxValue(2);
        flight = Aircraft("player", {0, 500, 0}, {}, [&](Engine::GameObject& g, FlightSystem&) {
            weapons = g.AddComponent<WeaponDouble>();
            controls = g.AddComponent<PlayerController>();
            controls->myslider = slider;
            // Runs last, so a test can override what was just set, even the slider.
            if (configure) configure(*controls);
        });
        // Connected only here because controls is assigned inside the callback above.
        slider->onValueChanged.AddHandler(controls, "AdjustSens");
    }
    void Frame() { w.Frame(kFrameSeconds); }
};

TEST_F(PlayerControllerTest, LoadsTheStoredSensitivityAndStoresThePlayersChoice) {
    struct Case {
        bool stored;
        float expected;
    };
    // The order matters: the store keeps its value between cases, so the one without a stored
    // value has to come first.
    for (const Case c : {Case{false, 1.0f}, Case{true, 0.35f}}) {
        if (c.stored) store().Set(Key::Sensitivity, 0.35f);
        Player();
        Frame();
        EXPECT_FLOAT_EQ(controls->Sensitivity, c.expected);
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
        EXPECT_EQ(store().HasKey(Key::Sensitivity), c.stored);   // showing it stores nothing
        Engine::Object::Destroy(&flight->gameObject());
        Engine::Object::Destroy(&slider->gameObject());
        Frame();
    }

    Player();
    Frame();
    // No frame runs before the checks: the change handler sets the sensitivity and writes the
    // store within this call. The store still held 0.35 from the second case, so 1.5 can only come
    // from the drag.
    slider->SetValue(1.5f);   // the player drags the slider
    EXPECT_FLOAT_EQ(controls->Sensitivity, 1.5f);
    EXPECT_FLOAT_EQ(store().GetFloat(Key::Sensitivity, 0), 1.5f);
}

TEST_F(PlayerControllerTest, AStoredSensitivityOutOfTheSlidersRangeIsHeldToItAndSaidOnce) {
    namespace Settings = Services::Property::Settings;
    const std::pair<float, float> cases[] = {{1e30f, Settings::kSensitivity.max}, {-1e30f, Settings::kSensitivity.min}};
    for (const auto& [stored, held] : cases) {
        Engine::PreferenceStore* bound = Engine::PlayerPrefs::Store();   // said again for a new case
        Engine::PlayerPrefs::Bind(nullptr);
        Engine::PlayerPrefs::Bind(bound);
        store().Set(Key::Sensitivity, stored);
        w.log().Clear();
        // The value is held to the range at both starts, but the message is logged only at the
        // first, hence a count of 1 after two.
        for (int start = 0; start < 2; ++start) {
            Player();
            Frame();
            EXPECT_FLOAT_EQ(controls->Sensitivity, held) << stored;
            Engine::Object::Destroy(&flight->gameObject());
            Engine::Object::Destroy(&slider->gameObject());
            Frame();
        }
        EXPECT_EQ(w.log().Count("Settings: Sensitivity"), 1) << stored;
    }
}

TEST_F(PlayerControllerTest, TheStickSteersOneFrameLateAndWithinTheFlightModelsLimits) {
    Player();
    flight->SimpleControl = true;   // the controller's own setting (off) wins every frame
    w.input().SetControlAxis("Mouse X", 1);
    w.input().SetControlAxis("Mouse Y", 1);

    Frame();   // read at the end of the frame, not applied yet
    // Stick up gives a negative y. dir keeps the uncut (1, -1); the cut to unit length shows only
    // in what is applied a frame later.
    EXPECT_TRUE(Near(controls->dir, {1, -1}));
    EXPECT_FLOAT_EQ(flight->roll, 0.0f);
    EXPECT_FLOAT_EQ(flight->pitch, 0.0f);
    EXPECT_FLOAT_EQ(flight->yaw, 0.0f);
    EXPECT_FALSE(flight->SimpleControl);
    EXPECT_TRUE(flight->FixedX);
    EXPECT_FALSE(flight->FixedY);
    EXPECT_TRUE(flight->FixedZ);

    // (1, -1) is cut to unit length, asking for (2.47, 2.47), which the model clamps to (2, 1).
    Frame();
    // One frame closes 1/60 of the gap from 0: roll 6 / 60 = 0.1 and pitch 2 / 60 = 0.033. Yaw is
    // 5 / 60 · 0.707 · 0.3 = 0.0177; without the cut it would be 0.025.
    EXPECT_NEAR(flight->roll, 6.0f * kFrameSeconds, 1e-5f);
    EXPECT_NEAR(flight->pitch, 2.0f * kFrameSeconds, 1e-5f);
    EXPECT_NEAR(flight->yaw, kFrameSeconds * 5.0f * std::sqrt(0.5f) * 0.3f, 1e-6f);   // the rudder sees the cut too

    // After ten seconds about e^-10 of the gap is left, 6 · 0.000045 = 0.0003 for roll, which is
    // inside the tolerance.
    w.Step(10.0);   // bank right and nose down
    EXPECT_NEAR(flight->roll, 6.0f, 1e-3f);
    EXPECT_NEAR(flight->pitch, 2.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, TheGyroscopeSteersOnlyWhenSwitchedOnAndPresent) {
    struct Case {
        const char* what;
        bool setting, device;
        float sensitivity;
        Vector2 dir;   // gravity (0.4, -0.2) or stick (0.5, 0.25), times the sensitivity on both axes
    };
    // The stick's y is negated and gravity's is not: at 1.5 the stick gives (0.5 · 1.5, -0.25 ·
    // 1.5) = (0.75, -0.375) and gravity (0.4 · 1.5, -0.2 · 1.5) = (0.6, -0.3).
    const Case cases[] = {
        {"gyro on, device has one", true, true, 1.0f, {0.4f, -0.2f}},
        {"gyro on, device has none: the stick steers", true, false, 1.0f, {0.5f, -0.25f}},
        {"gyro off", false, true, 1.0f, {0.5f, -0.25f}},
        {"gyro at sensitivity 1.5: roll and pitch", true, true, 1.5f, {0.6f, -0.3f}},
        {"stick at sensitivity 1.5: roll and pitch", false, true, 1.5f, {0.75f, -0.375f}},
        {"stick at sensitivity 0.5: roll and pitch", false, true, 0.5f, {0.25f, -0.125f}},
    };
    for (const Case& c : cases) {
        store().Set(Key::Sensitivity, c.sensitivity);
        PlayerController::gyroSettings = c.setting;
        w.input().SetGyroscopePresent(c.device);
        w.input().SetGravity({0.4f, -0.2f, -0.9f});
        w.input().SetControlAxis("Mouse X", 0.5f);
        w.input().SetControlAxis("Mouse Y", 0.25f);
        Frame();   // the device is read as the frame starts
        Player();
        Frame();
        EXPECT_TRUE(Near(controls->dir, c.dir)) << c.what << ": " << ::testing::PrintToString(controls->dir);
        // The sensor is enabled wherever the device has one, even with the setting off; the
        // setting only decides which input steers.
        EXPECT_EQ(w.input().gyroscopeEnabled(), c.device) << c.what;
        Engine::Object::Destroy(&flight->gameObject());
        Frame();
    }
}

TEST_F(PlayerControllerTest, TheAccelerometerSteersAtOnceAndIgnoresTheSensitivity) {
    struct Case {
        const char* what;
        bool acceleration;
        float rollTarget, pitchTarget;   // per frame the increments go frame time of the way there
    };
    // Tilt: acc (0.2, -0.3): side tilt only; stick: "Mouse X" 0.2, both with sensitivity 0.
    const Case cases[] = {
        {"accelerometer: roll 0.2 · 5 = 1 → 3, pitch neutral at acc.y -0.3", true, 3.0f, 0.0f},
        {"stick with sensitivity 0: nothing", false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // With 0, an input multiplied by the sensitivity vanishes, so a roll above zero shows that
        // the accelerometer path leaves it out.
        store().Set(Key::Sensitivity, 0.0f);
        w.input().SetAcceleration({0.2f, -0.3f, -0.95f});
        w.input().SetControlAxis("Mouse X", 0.2f);
        Player([&](PlayerController& p) { p.Acceleration = c.acceleration; });
        Frame();
        // A single frame is enough for the tilt to act: 3 / 60 = 0.05 of roll, where the stick
        // would still be waiting for the next frame.
        EXPECT_NEAR(flight->roll, c.rollTarget * kFrameSeconds, 1e-5f) << c.what;
        EXPECT_NEAR(flight->pitch, c.pitchTarget * kFrameSeconds, 1e-5f) << c.what;
        EXPECT_EQ(flight->FixedX, !c.acceleration) << c.what;
        Engine::Object::Destroy(&flight->gameObject());
        Frame();
    }
}

TEST_F(PlayerControllerTest, HoldingFire1LaunchesEveryFrame) {
    Player();
    Frame();
    w.input().PressControl("Fire1");
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(weapons->launches, 5);
    w.input().ReleaseControl("Fire1");
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(weapons->launches, 5);
    EXPECT_TRUE(weapons->indexed.empty());   // the player fires the current launcher

    // The pointer dangles once the component is gone, so from here only the flight model's own
    // reference is checked.
    Engine::Object::Destroy(weapons);   // an unarmed jet just does not fire
    w.input().PressControl("Fire1");
    Frame();
    Frame();
    EXPECT_FALSE(flight->WeaponControl);
}

TEST_F(PlayerControllerTest, WhenInactiveTheJetKeepsTurningAtItsLastIncrements) {
    Player();
    w.input().SetControlAxis("Mouse X", 1);
    // One second at full stick brings roll to roughly 6 · (1 - 1/e) = 3.8, well clear of the 0.5
    // asserted below.
    w.Step(1.0);
    controls->Active = false;
    const float roll = flight->roll;
    const float pitch = flight->pitch;
    ASSERT_GT(roll, 0.5f);
    // Opposite stick and a held trigger would change the roll and launch at once if inactive
    // controls still read them.
    w.input().SetControlAxis("Mouse X", -1);
    w.input().PressControl("Fire1");
    const Quaternion before = flight->transform().rotation();
    w.Step(0.5);
    EXPECT_FLOAT_EQ(flight->roll, roll);
    EXPECT_FLOAT_EQ(flight->pitch, pitch);
    // The increments stay frozen but are still applied, so the attitude goes on changing.
    EXPECT_FALSE(flight->transform().rotation() == before);
    EXPECT_EQ(weapons->launches, 0);
}

TEST_F(PlayerControllerTest, WithoutItsSliderOrFlightModelTheControlsStayOff) {
    // The callback runs after the slider is assigned, so this takes it away before the controls
    // start.
    Player([](PlayerController& p) { p.myslider = nullptr; });
    w.input().SetControlAxis("Mouse X", 1);
    w.input().PressControl("Fire1");
    Frame();
    // The second frame is needed: the stick acts one frame late, so roll would be zero after the
    // first even with working controls.
    Frame();
    EXPECT_TRUE(w.log().Contains("no sensitivity slider"));
    EXPECT_FALSE(controls->flight);
    EXPECT_FLOAT_EQ(flight->roll, 0.0f);
    EXPECT_EQ(weapons->launches, 0);

    // This one has a slider but no flight model on its object. "Mouse X" is still at 1, so dir
    // would leave zero if the stick were read.
    auto* loose = w.Create("controls without a jet")->AddComponent<PlayerController>();
    loose->myslider = slider;
    Frame();
    Frame();
    EXPECT_FALSE(loose->flight);
    EXPECT_TRUE(Near(loose->dir, {}));   // stops before reading the devices
}

} // namespace
