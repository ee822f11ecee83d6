/*
 * Flies aircraft built by the scene's helper one fixed step at a time and compares velocity,
 * attitude and throttle with hand-worked values. Manual flight is driven through the roll, pitch
 * and yaw fields or the stick, and autopilot through a target point. The stored speed and the
 * weapon and damage components are picked up when an aircraft starts, so a test sets them up
 * before its first frame and reads the outcome after it.
 */
#include "flight/FlightSystem.h"

#include "flight/FlightScene.h"
#include "platform/math/MathTestHelpers.h"
#include "platform/ui/Slider.h"

#include <cmath>
#include <limits>

namespace {

using namespace FlightTesting;
using MathTesting::Near;
using MathTesting::SameRotation;

// Works the stick once per frame, as the player's controls do.
struct Stick : Engine::Component {
    // Must be set before the next frame, because Update uses it without a check.
    Engine::Ref<FlightSystem> flight;
    Vector2 axis;
    void Update() override { flight->AxisControl(axis); }
};

using FlightSystemTest = FlightScene;

TEST_F(FlightSystemTest, ManualFlightGoesStraightAlongTheNoseAtSpeedPlusMoveSpeed) {
    const Quaternion attitude = Quaternion::Euler(-15.0f, 30.0f, 0.0f);
    FlightSystem* flight = Aircraft("jet", {0, 100, 0}, attitude);
    Engine::Rigidbody& body = Body(flight);
    const Vector3 nose = attitude * Vector3::forward;

    for (int step = 0; step < 50; ++step) {
        // Read before the frame, because the step flies with the throttle it finds and changes it
        // for the next one. With the defaults the first step goes at 50 + 10 = 60.
        const float throttle = flight->MoveSpeed;
        const Vector3 before = body.position();
        w.Frame(kStep);
        // An assertion that ends the test at the first bad step, since every later one would fail
        // along with it.
        ASSERT_TRUE(Near(body.velocity(), nose * (flight->Speed + throttle), 1e-3f)) << "step " << step;
        ASSERT_TRUE(Near(body.position() - before, body.velocity() * float(kStep), 1e-3f)) << "step " << step;
    }
    EXPECT_TRUE(SameRotation(body.rotation(), attitude));
    EXPECT_FLOAT_EQ(body.mass(), 30.0f);
    // The throttle relaxes toward Speed, so the speed tends to twice Speed (60 at first, then up to 100).
    EXPECT_GT(flight->MoveSpeed, 10.0f);
    // Fifty steps are one second, enough for the throttle to leave 10 but not to reach the 50 it
    // tends to.
    EXPECT_LT(flight->MoveSpeed, 50.0f);
}

// The world is left-handed with y up, so a bank to the right lowers the right wing, nosing down
// lowers the forward vector, and a right turn moves it toward +x. Each case sets a single
// increment, so no axis can hide the sign of another.
TEST_F(FlightSystemTest, IncrementsTurnTheNoseTheWayTheirSignsSay) {
    struct Case {
        const char* what;
        float roll, pitch, yaw;
        bool (*check)(const Engine::Transform&);
    };
    const Case cases[] = {
        {"positive roll banks right", 3, 0, 0, [](const Engine::Transform& t) { return t.right().y < -0.01f; }},
        {"positive pitch noses down", 0, 2, 0, [](const Engine::Transform& t) { return t.forward().y < -0.01f; }},
        {"positive yaw turns right", 0, 0, 1, [](const Engine::Transform& t) { return t.forward().x > 0.01f; }},
    };
    for (const Case& c : cases) {
        FlightSystem* flight = Aircraft(c.what);
        w.Frame(kStep);   // starts level
        flight->roll = c.roll;
        flight->pitch = c.pitch;
        flight->yaw = c.yaw;
        w.Frame(kStep);
        EXPECT_TRUE(c.check(flight->transform())) << c.what;
    }
}

TEST_F(FlightSystemTest, AxisControlDeflectsWithinTheLimits) {
    struct Case {
        Vector2 axis;
        bool simpleControl;
        float rollTarget, pitchTarget, pitchLimitAfter;
    };
    // The axis is clamped first and then scaled, by 3 for roll and 2 for pitch. An input of (5,
    // −5) becomes (2, −1) and so 6 and −2; with SimpleControl the pitch limit is 2 as well, which
    // gives −4. The small input (0.5, 0.25) is under both limits and gives 1.5 and 0.5.
    const Case cases[] = {
        {{5, -5}, false, 6, -2, 1},     // clamped to (2, -1) by the default limits
        {{0.5f, 0.25f}, false, 1.5f, 0.5f, 1},
        {{5, -5}, true, 6, -4, 2},      // SimpleControl copies the roll limit into the pitch limit
    };
    for (const Case& c : cases) {
        FlightSystem* flight = Aircraft("jet");
        flight->SimpleControl = c.simpleControl;
        // The stick repeats its axis each frame, which holds the targets steady while roll and
        // pitch close in on them.
        auto* stick = flight->gameObject().AddComponent<Stick>();
        stick->flight = flight;
        stick->axis = c.axis;
        w.Step(10.0);   // roll and pitch follow their targets by the frame time, so 10 s settles them
        EXPECT_NEAR(flight->roll, c.rollTarget, 1e-3f) << c.axis.x << ", " << c.axis.y;
        EXPECT_NEAR(flight->pitch, c.pitchTarget, 1e-3f) << c.axis.x << ", " << c.axis.y;
        EXPECT_FLOAT_EQ(flight->LimitAxisControl.y, c.pitchLimitAfter);
        Engine::Object::Destroy(&flight->gameObject());
        w.Frame(kStep);
    }
}

TEST_F(FlightSystemTest, TheCopiedPitchLimitStaysAfterSimpleControlIsOff) {
    FlightSystem* flight = Aircraft("jet");
    w.Frame(1.0 / 60.0);
    flight->SimpleControl = true;
    // One call is enough to copy the roll limit into the pitch limit, even with a centred stick.
    // The mode is then switched off before any deflection is made.
    flight->AxisControl({0, 0});
    flight->SimpleControl = false;
    flight->pitch = 0;
    for (int i = 0; i < 600; ++i) {
        w.Frame(1.0 / 60.0);
        flight->AxisControl({0, 5});
    }
    // The input of 5 is cut to the copied limit 2 and doubled to 4. With the default limit of 1 it
    // would settle at 2.
    EXPECT_NEAR(flight->pitch, 4.0f, 1e-3f);
}

TEST_F(FlightSystemTest, SimpleControlLevelsTheFixedAxes) {
    FlightSystem* flight = Aircraft("jet", {}, Quaternion::Euler(0, 40, 30), [](Engine::GameObject&, FlightSystem& f) {
        f.SimpleControl = true;
        f.FixedZ = true;
    });
    // After 250 steps, 0.96 to the power of 250 or about 0.00004 of the starting distance remains,
    // which is well inside the tolerance of 0.01 degrees.
    Steps(250);   // the pull is 2·Δ per step: 4 % of what is left
    const Vector3 e = flight->transform().eulerAngles();
    EXPECT_NEAR(e.z, 1.0f, 0.01f);
    EXPECT_NEAR(e.y, 40.0f, 0.01f);   // the heading is not a fixed axis here
}

TEST_F(FlightSystemTest, SpeedUpMovesTheThrottleTowardSpeedMaxOnlyForaNonNegativeDelta) {
    FlightSystem* flight = Aircraft("jet");
    const float frame = 1.0f / 60.0f;
    w.Frame(frame);   // outside a fixed step the frame time is this frame's
    struct Case {
        float delta;
        float expected;   // from MoveSpeed 10 toward SpeedMax 60
    };
    // The throttle goes delta × 10 × frame time of the way to SpeedMax. A delta of 1 at 60 frames
    // a second covers a sixth of the 50 that are missing and gives about 18.33, and 0.5 gives
    // about 14.17. For 100 the factor would be over 16, so without the clamp the throttle would
    // shoot far past 60. NaN has to be turned away like a negative delta, or it would stay in the
    // throttle and spread to the velocity.
    const Case cases[] = {
        {-1.0f, 10.0f},
        {0.0f, 10.0f},
        {std::numeric_limits<float>::quiet_NaN(), 10.0f},
        {1.0f, 10.0f + 50.0f * 10.0f * frame},
        {0.5f, 10.0f + 50.0f * 5.0f * frame},
        {100.0f, 60.0f},   // the factor is clamped to 1
    };
    for (const Case& c : cases) {
        // Set back for each case, as SpeedUp changes the throttle in place.
        flight->MoveSpeed = 10.0f;
        flight->SpeedUp(c.delta);
        EXPECT_NEAR(flight->MoveSpeed, c.expected, 1e-4f) << c.delta;
    }
    flight->MoveSpeed = 10.0f;
    // Without an argument the call counts as a delta of 1.
    flight->SpeedUp();
    EXPECT_NEAR(flight->MoveSpeed, 10.0f + 50.0f * 10.0f * frame, 1e-4f);
}

TEST_F(FlightSystemTest, TheStoredSpeedReplacesEveryAircraftsOwnSpeed) {
    FlightSystem* before = Aircraft("enemy started before", {0, 0, 0}, {}, [](Engine::GameObject&, FlightSystem& f) {
        f.Speed = 70;
    });
    w.Frame(kStep);
    EXPECT_FLOAT_EQ(before->Speed, 70.0f);   // nothing stored yet: its own speed

    // Stored after the first aircraft has started and before the next two are built, so the same
    // test sees both sides of the rule.
    store().Set(Key::Speed, 20.0f);
    FlightSystem* player = Aircraft("player", {0, 0, 100});
    FlightSystem* enemy = Aircraft("enemy", {0, 0, 200}, {}, [](Engine::GameObject&, FlightSystem& f) {
        f.Speed = 70;
        f.AutoPilot = true;
        f.FollowTarget = true;
        // Both the wanted and the smoothed target are set, and they lie straight ahead, so the
        // autopilot has no turn to make and only the speed is in play.
        f.PositionTarget = f.positionTarget = {0, 0, 1000};
    });
    const float throttle = enemy->MoveSpeed;
    w.Frame(kStep);
    EXPECT_FLOAT_EQ(player->Speed, 20.0f);
    EXPECT_FLOAT_EQ(enemy->Speed, 20.0f);
    // 20 from the store plus the throttle read before the step. The 70 the enemy was built with
    // must have no part in it.
    EXPECT_NEAR(Body(enemy).velocity().magnitude(), 20.0f + throttle, 1e-3f);
    EXPECT_FLOAT_EQ(before->Speed, 70.0f);   // applied at start only
}

TEST_F(FlightSystemTest, TheSpeedSliderShowsTheStoredSpeedAndStoresThePlayersChoice) {
    auto* slider = w.Create("speed slider")->AddComponent<Engine::Slider>();
    slider->SetMaxValue(100);
    FlightSystem* player = Aircraft("player", {}, {}, [&](Engine::GameObject&, FlightSystem& f) { f.myslider = slider; });
    // Bound by method name, so any change the slider reports arrives at AdjustSpeed, just as a
    // direct call does.
    slider->onValueChanged.AddHandler(player, "AdjustSpeed");

    player->AdjustSpeed(42);   // before start: only the field
    EXPECT_FLOAT_EQ(player->Speed, 42.0f);
    EXPECT_FALSE(store().HasKey(Key::Speed));

    // At start the aircraft puts its own 42 on the slider. If that reached AdjustSpeed like a
    // drag, the store would gain a speed the player never chose, and later aircraft would take it
    // over.
    w.Frame(kStep);
    EXPECT_FLOAT_EQ(slider->value(), 42.0f);
    EXPECT_FALSE(store().HasKey(Key::Speed));   // showing the value does not store it

    slider->SetValue(35);   // the player drags the slider
    EXPECT_FLOAT_EQ(player->Speed, 35.0f);
    EXPECT_FLOAT_EQ(store().GetFloat(Key::Speed, 0), 35.0f);
    // Just built and not yet started, so it still has the default of 50. The stored 35 reaches it
    // in the next frame.
    EXPECT_FLOAT_EQ(Aircraft("enemy")->Speed, 50.0f);
    w.Frame(kStep);
    EXPECT_FLOAT_EQ(w->FindObjectsOfType<FlightSystem>().back()->Speed, 35.0f);
}

TEST_F(FlightSystemTest, AutopilotTurnsTowardTheTargetAndNudgesOnlyWhenItIsOffTheNose) {
    const Vector3 p{0, 50, 0};
    struct Case {
        const char* what;
        Vector3 target;   // relative to the aircraft
        bool (*check)(const Engine::Transform&);
    };
    // The first two cases compare with the identity exactly. A target on the aircraft gives a
    // direction of zero length, and one dead ahead gives no angle, so neither may disturb the
    // rotation even by rounding.
    const Case cases[] = {
        {"target on the aircraft: n is zero, no nudge", {0, 0, 0},
         [](const Engine::Transform& t) { return t.rotation() == Quaternion::identity; }},
        {"target dead ahead: no turn, no nudge", {0, 0, 300},
         [](const Engine::Transform& t) { return t.rotation() == Quaternion::identity; }},
        {"target above: nose comes up", {0, 100, 100}, [](const Engine::Transform& t) { return t.forward().y > 0.01f; }},
        {"target right: banks right and turns right", {100, 0, 100},
         [](const Engine::Transform& t) { return t.right().y < -0.01f && t.forward().x > 0.001f; }},
    };
    for (const Case& c : cases) {
        FlightSystem* flight = Aircraft(c.what, p, {}, [&](Engine::GameObject&, FlightSystem& f) {
            f.AutoPilot = true;
            f.FollowTarget = true;
            // With the smoothed target already in place the aircraft steers at the real point in
            // its first step, and a single frame is enough to see which way it turns.
            f.PositionTarget = f.positionTarget = p + c.target;
        });
        w.Frame(kStep);
        EXPECT_TRUE(c.check(flight->transform())) << c.what << ": " << ::testing::PrintToString(flight->transform().rotation());
        Engine::Object::Destroy(&flight->gameObject());
    }
}

TEST_F(FlightSystemTest, AutopilotSmoothsTheTargetAndLeavesTheRotationAloneWithoutFollowTarget) {
    // Only the wanted target is set here; the smoothed one keeps its default and has to move by
    // itself. In one step it covers 0.02 × 10 = 0.2 of the way, so x reaches 20 of 100.
    FlightSystem* follower = Aircraft("follower", {}, {}, [](Engine::GameObject&, FlightSystem& f) {
        f.AutoPilot = true;
        f.FollowTarget = true;
        f.PositionTarget = {100, 0, 0};
    });
    const Quaternion banked = Quaternion::Euler(0, 0, 25);
    FlightSystem* idle = Aircraft("idle", {0, 0, 50}, banked, [](Engine::GameObject&, FlightSystem& f) {
        f.AutoPilot = true;
        f.PositionTarget = {100, 0, 0};
        f.roll = 3;   // manual increments do nothing in autopilot
    });
    w.Frame(kStep);
    EXPECT_TRUE(Near(follower->positionTarget, {100.0f * 0.02f * 10.0f, 0, 0}));   // Δ · DampingTarget of the way
    EXPECT_TRUE(SameRotation(idle->transform().rotation(), banked));
    // Without a target to follow the aircraft still flies on along its nose at 50 + 10 = 60.
    EXPECT_TRUE(Near(Body(idle).velocity(), banked * Vector3::forward * 60.0f, 1e-3f));
}

TEST_F(FlightSystemTest, DampedVelocityFollowsTheWantedOneAndIsSetOutrightOnceTheFactorReachesOne) {
    struct Case {
        float damping;
        float share;   // how much of the way from the old velocity to the wanted one a step goes
    };
    // The share is the damping times the 0.02 s step: 5 gives 0.1, which turns (30, 0, 0) into
    // (27, 0, 6). 50 gives exactly 1, and 500 would give 10 but is held at 1, so the velocity
    // never overshoots the wanted one.
    const Case cases[] = {{5, 0.1f}, {50, 1.0f}, {500, 1.0f}};
    for (const Case& c : cases) {
        FlightSystem* flight = Aircraft("jet", {}, {}, [&](Engine::GameObject& g, FlightSystem& f) {
            f.DirectVelocity = false;
            f.DampingVelocity = c.damping;
            // The sideways start velocity shows how much of the old motion is left; from rest only
            // the forward part could be judged.
            g.GetComponent<Engine::Rigidbody>()->SetVelocity({30, 0, 0});
        });
        w.Frame(kStep);
        const Vector3 wanted{0, 0, 60};
        const Vector3 expected = Vector3{30, 0, 0} + (wanted - Vector3{30, 0, 0}) * c.share;
        EXPECT_TRUE(Near(Body(flight).velocity(), expected, 1e-3f)) << "damping " << c.damping;
        Engine::Object::Destroy(&flight->gameObject());
    }
}

TEST_F(FlightSystemTest, FindsItsWeaponsAndDamageComponentAtStart) {
    // A type local to this test, which the flight model cannot know by name. What it has to show
    // is its receiver for ApplyDamage.
    struct Damage : Engine::Component {
        Damage() { Receive("ApplyDamage", &Damage::Hit); }
        void Hit(float) {}
    };
    Damage* damage = nullptr;
    WeaponDouble* weapons = nullptr;
    FlightSystem* armed = Aircraft("armed", {}, {}, [&](Engine::GameObject& g, FlightSystem&) {
        weapons = g.AddComponent<WeaponDouble>();
        damage = g.AddComponent<Damage>();
    });
    FlightSystem* bare = Aircraft("bare");
    w.Frame(kStep);
    // The double is found through the weapon interface it implements, so the real controller is
    // not needed here.
    EXPECT_EQ(armed->WeaponControl.get(), weapons);
    EXPECT_EQ(armed->DamageManage.get(), damage);
    EXPECT_FALSE(bare->WeaponControl);
    EXPECT_FALSE(bare->DamageManage);
    EXPECT_GT(Body(bare).velocity().magnitude(), 0.0f);   // and flies without them
}

// Three ways to lack a part: no body from the start, a body lost in flight, and no store at start.
// In each the aircraft must stay where it is, and the roll set on two of them would show up as a
// turn if the model still ran.
TEST_F(FlightSystemTest, WithoutABodyOrAStoreTheModelDoesNothing) {
    auto* bodiless = w.Create("no body")->AddComponent<FlightSystem>();
    FlightSystem* losesBody = Aircraft("loses its body");
    w.Frame(kStep);
    EXPECT_TRUE(w.log().Contains("no Rigidbody"));

    Engine::Object::Destroy(&Body(losesBody));
    w.Frame(kStep);
    // Taken after the frame in which the body goes, so the step flown before does not count as
    // movement.
    const Vector3 where = losesBody->transform().position();
    losesBody->roll = 3;
    Steps(5);
    EXPECT_TRUE(Near(losesBody->transform().position(), where));
    EXPECT_TRUE(losesBody->transform().rotation() == Quaternion::identity);
    EXPECT_TRUE(Near(bodiless->transform().position(), {}));

    // Kept for last, because every aircraft started from here on finds no store.
    Engine::Object::Destroy(&PropertyManager::Instance()->gameObject());
    w.Frame(kStep);
    FlightSystem* stranded = Aircraft("no store", {}, {}, [](Engine::GameObject&, FlightSystem& f) { f.roll = 3; });
    Steps(5);
    EXPECT_TRUE(w.log().Contains("no started PropertyManager"));
    EXPECT_TRUE(Near(stranded->transform().position(), {}));
    EXPECT_TRUE(stranded->transform().rotation() == Quaternion::identity);
}

} // namespace
