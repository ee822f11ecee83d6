// The flight school's instructor through its real scene: a step waits for what the player does and
// never for the clock, tilt steering is taught with the calibration, a lost jet comes back on the
// step it was on, and the school's ammunition is its own.

#include "combat/DamagePackage.h"
#include "combat/WeaponLauncher.h"
#include "level/TrainingFlight.h"
#include "menus/MenuRig.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using Key = Services::Property::IPropertyService::Key;

// Flies the flight school's real scene and checks when its steps advance and what a lost jet
// brings back. Fly enters the menu and then the training, and finds the instructor that the other
// helpers and the tests read, so it has to come first: flight is null until then. Stick then
// steers for a while, and the tests compare the step number, the texts and the gun's rounds with
// the values in flight->training instead of fixed wording.
struct Training : ::testing::Test {
    MenuTesting::MenuRig m;
    TrainingFlight* flight = nullptr;

    void Fly(bool tilt = false) {
        m.Enter("MainMenu");   // the persistent services, as a run that opens the school from the menu has them
        // Stored between the two scenes: the menu has brought up the services by then, and the
        // training scene starts with the setting in place.
        m.store().Set(Key::GyroEnabled, tilt);
        m.Enter("Training");
        flight = Engine::Object::FindObjectOfType<TrainingFlight>();
        ASSERT_NE(flight, nullptr);
        m.Frame();
    }
    std::string Said() const { return flight->InstructorText->text; }
    // Holds both axes for the given time and then centres them, so a Step that follows is flown
    // with the stick released.
    void Stick(float x, float y, double seconds) {
        m.rig.w.input().SetControlAxis("Mouse X", x);
        m.rig.w.input().SetControlAxis("Mouse Y", y);
        m.Step(seconds);
        m.rig.w.input().SetControlAxis("Mouse X", 0.0f);
        m.rig.w.input().SetControlAxis("Mouse Y", 0.0f);
    }
};

TEST_F(Training, AStepWaitsForWhatThePlayerDoesAndNeverForTheClock) {
    Fly();
    ASSERT_EQ(flight->training.steps.size(), 7u);
    EXPECT_EQ(flight->StepText->text, "STEP 1 OF 7");
    EXPECT_NE(Said().find(flight->training.welcome.text), std::string::npos) << "the welcome comes before the first step";
    // The welcome and the first line share one text here, so each is searched for. From the second
    // step on the text is the step's line alone and is compared whole.
    EXPECT_NE(Said().find(flight->training.steps[0].line.text), std::string::npos);
    EXPECT_FALSE(flight->CalibrateButton->activeSelf()) << "no calibration without tilt steering";
    m.Step(40.0);
    EXPECT_EQ(flight->step(), 0u) << "forty seconds of straight flight steer nothing";

    Stick(-1.0f, 0.0f, 0.6);   // bank left only
    // Three more seconds with the stick centred show that the missing right bank is not made up by
    // waiting.
    m.Step(3.0);
    EXPECT_EQ(flight->step(), 0u) << "one way is not both";
    EXPECT_EQ(flight->ProgressText->text, "LEFT DONE    RIGHT -");
    Stick(1.0f, 0.0f, 2.0);
    Stick(-1.0f, 0.0f, 0.6);
    EXPECT_EQ(flight->step(), 1u);
    EXPECT_EQ(Said(), flight->training.steps[1].line.text);
    m.Step(20.0);
    EXPECT_EQ(flight->step(), 1u) << "the climb waits for height gained";
}

TEST_F(Training, WithTiltSteeringTheSteerStepTeachesTiltAndItsCalibration) {
    // The device's tilt is set before the scene starts, so steering and calibration have a reading
    // from the first frame.
    m.rig.w.input().SetAcceleration({0.0f, -0.3f, -0.95f});
    Fly(true);
    EXPECT_TRUE(flight->tiltSteering());
    EXPECT_NE(Said().find(flight->training.steps[0].tiltLine.text), std::string::npos);
    ASSERT_TRUE(flight->CalibrateButton->activeInHierarchy());
    m.Press("TrainingCalibrate");
    EXPECT_EQ(flight->CalibrateLabel->text, "LEVEL SET");
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("TiltNeutral.X"));
}

TEST_F(Training, ALostJetComesBackAtTheStartOnTheStepItWasOnWithTheSchoolsOwnAmmunition) {
    Fly();
    // 7 marks the profile's own stock: the new jet must not load it, and firing must leave it at
    // 7.
    m.profile().SetBullets(7);
    // Some progress is made first, so the check that both sides read "-" afterwards shows a
    // restart of the step.
    Stick(-1.0f, 0.0f, 0.6);
    Engine::GameObject* lost = flight->jet();
    ASSERT_NE(lost, nullptr);
    Engine::SendMessageTo(*lost, kApplyDamageMessage, DamagePackage{100000, {}});
    // Time for the old jet to go and its replacement to appear. From here on, lost serves only for
    // comparing addresses and is not dereferenced.
    m.Step(2.5);
    Engine::GameObject* jet = flight->jet();
    ASSERT_NE(jet, nullptr);
    EXPECT_NE(jet, lost);
    EXPECT_EQ(flight->step(), 0u);
    EXPECT_EQ(flight->ProgressText->text, "LEFT -    RIGHT -") << "the step begins again";
    // A distance and not an exact position, because the new jet may have flown on since it
    // appeared.
    EXPECT_LT(Engine::Vector3::Distance(jet->transform().position(), flight->training.start), 60.0f);

    WeaponLauncher* gun = jet->GetComponentInChildren<WeaponLauncher>();
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->OwnStock);
    // Both of the gun's counts are added, so rounds moved from one to the other do not change the
    // result.
    EXPECT_EQ(gun->Ammo + gun->AmmoMax, flight->training.gunRounds) << "not the profile's 7";
    m.rig.w.input().PressControl("Fire1");
    m.Step(1.0);
    m.rig.w.input().ReleaseControl("Fire1");
    m.Frame();
    EXPECT_LT(gun->Ammo + gun->AmmoMax, flight->training.gunRounds);
    EXPECT_EQ(m.profile().Bullets(), 7);
}

} // namespace
