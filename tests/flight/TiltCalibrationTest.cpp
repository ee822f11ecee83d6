#include "flight/TiltCalibration.h"

#include "flight/PlayerController.h"
#include "flight/FlightScene.h"
#include "platform/math/MathTestHelpers.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Slider.h"

#include <cmath>

namespace {

using namespace FlightTesting;
using MathTesting::Near;

// A device held with its screen's normal pitched `degrees` up from lying flat, face up: 0 is flat
// on a table, 90 upright in front of the face. Gravity in the device's coordinates.
Vector3 HeldAt(float degrees) {
    const float a = degrees * 0.017453292f;
    return {0.0f, -std::sin(a), -std::cos(a)};
}

// The same device banked `degrees` to steer: turned about the axis across its left-right one and
// gravity (a steering wheel's for a device held upright, its long axis for one lying flat).
Vector3 Rolled(const Vector3& held, float degrees) {
    return Engine::Quaternion::AngleAxis(degrees, Vector3::Cross(Vector3::right, held).normalized()) * held;
}

// And pitched `degrees` about its own left-right axis.
Vector3 Pitched(const Vector3& held, float degrees) {
    return Engine::Quaternion::AngleAxis(degrees, {1, 0, 0}) * held;
}

TEST(TiltCalibration, TheNeutralReadsAsTheReferenceAndTiltsAwayFromItReadAsFromFlat) {
    const Vector3 reference = TiltCalibration::GyroReference();
    for (const float hold : {0.0f, 35.0f, 60.0f, 90.0f}) {
        const TiltCalibration calibration(HeldAt(hold));
        EXPECT_TRUE(Near(calibration.Apply(HeldAt(hold), reference), reference, 1e-5f)) << "held at " << hold;
        // A 20 degree turn of the wheel steers as the same turn of a phone lying flat does.
        EXPECT_TRUE(Near(calibration.Apply(Rolled(HeldAt(hold), 20), reference), Rolled(reference, 20), 1e-5f))
            << "rolled, held at " << hold;
        // Tipping the top away by 15 degrees pitches as it does from flat.
        EXPECT_TRUE(Near(calibration.Apply(Pitched(HeldAt(hold), 15), reference), Pitched(reference, 15), 1e-5f))
            << "pitched, held at " << hold;
    }
    // The accelerometer path has a reference of its own: the same hold reads as that one.
    const TiltCalibration upright(HeldAt(90));
    EXPECT_TRUE(Near(upright.Apply(HeldAt(90), TiltCalibration::AccelerometerReference()),
                     TiltCalibration::AccelerometerReference(), 1e-5f));
    // Without a neutral nothing is turned.
    EXPECT_TRUE(Near(TiltCalibration().Apply(HeldAt(60), reference), HeldAt(60)));
}

TEST(TiltCalibration, AReadingThatIsNoDirectionIsNoNeutral) {
    for (const Vector3 bad : {Vector3{0, 0, 0}, Vector3{0.05f, 0, 0.05f}, Vector3{NAN, 0, -1}, Vector3{INFINITY, 0, 0}})
        EXPECT_FALSE(TiltCalibration(bad).neutral().has_value()) << ::testing::PrintToString(bad);
    ASSERT_TRUE(TiltCalibration(Vector3{0, -2, 0}).neutral().has_value());
    EXPECT_TRUE(Near(*TiltCalibration(Vector3{0, -2, 0}).neutral(), {0, -1, 0}));
}

struct TiltSteering : FlightScene {
    PlayerController* controls = nullptr;
    FlightSystem* flight = nullptr;

    void TearDown() override { PlayerController::gyroSettings = true; }
    void Player(bool accelerometer = false) {
        auto* slider = w.Create("sensitivity slider")->AddComponent<Engine::Slider>();
        slider->SetMaxValue(2);
        flight = Aircraft("player", {0, 500, 0}, {}, [&](Engine::GameObject& g, FlightSystem&) {
            controls = g.AddComponent<PlayerController>();
            controls->myslider = slider;
            controls->Acceleration = accelerometer;
        });
    }
    void Hold(const Vector3& gravity) {
        w.input().SetGravity(gravity);
        w.input().SetAcceleration(gravity);
        w.Frame(1.0 / 60.0);   // the device is read as the frame starts
    }
};

TEST_F(TiltSteering, AnUprightHoldCalibratedFliesLevelOnBothTiltPaths) {
    PlayerController::gyroSettings = true;
    w.input().SetGyroscopePresent(true);
    Hold(HeldAt(90));
    ASSERT_TRUE(TiltCalibration::StoreNeutral(TiltCalibration::HeldGravity()));
    EXPECT_TRUE(w.log().Contains("Tilt: neutral set to (0.00, -1.00, 0.00)"));

    Player();
    Hold(HeldAt(90));
    EXPECT_TRUE(Near(controls->dir, {0, 0}, 1e-5f)) << ::testing::PrintToString(controls->dir);
    Hold(Rolled(HeldAt(90), 30));
    // As the same bank of a device lying flat steers: sin 30° of roll.
    EXPECT_NEAR(controls->dir.x, Rolled(TiltCalibration::GyroReference(), 30).x, 1e-4f);
    EXPECT_NEAR(std::fabs(controls->dir.x), 0.5f, 1e-4f);
    EXPECT_NEAR(controls->dir.y, 0.0f, 1e-4f);
    Engine::Object::Destroy(&flight->gameObject());
    w.Frame(1.0 / 60.0);

    // The accelerometer path: held upright, the commanded roll and pitch are nil.
    Player(/*accelerometer=*/true);
    Hold(HeldAt(90));
    Hold(HeldAt(90));
    EXPECT_NEAR(flight->roll, 0.0f, 1e-4f);
    EXPECT_NEAR(flight->pitch, 0.0f, 1e-4f);
}

TEST_F(TiltSteering, AutoCentreTakesTheHoldAtTheStartAndACalibrationMidFlightIsSeen) {
    PlayerController::gyroSettings = true;
    w.input().SetGyroscopePresent(true);
    TiltCalibration::SetAutoCentre(true);
    Hold(HeldAt(50));
    Player();
    Hold(HeldAt(50));
    EXPECT_TRUE(Near(controls->dir, {0, 0}, 1e-5f));

    // Calibrated again from the settings while flying: the controller follows from the next frame.
    Hold(HeldAt(80));
    ASSERT_TRUE(TiltCalibration::StoreNeutral(TiltCalibration::HeldGravity()));
    Hold(HeldAt(80));
    Hold(HeldAt(80));
    EXPECT_TRUE(Near(controls->dir, {0, 0}, 1e-5f)) << ::testing::PrintToString(controls->dir);

    // A neutral that is no direction (an edited save) leaves tilt uncalibrated, with a word.
    Engine::PlayerPrefs::SetFloat("TiltNeutral.X", 0);
    Engine::PlayerPrefs::SetFloat("TiltNeutral.Y", 0);
    Engine::PlayerPrefs::SetFloat("TiltNeutral.Z", 0);
    EXPECT_FALSE(TiltCalibration::Stored().neutral().has_value());
    EXPECT_TRUE(w.log().Contains("is no direction"));
}

} // namespace
