// The enemy pilot over the real flight model and weapons: every state transition, the lock delay,
// the firing chance, the break-off timers, the leash and the battle centre's floor.

#include "CombatScene.h"

#include "combat/AIController.h"
#include "combat/BattleCenter.h"
#include "flight/FlightSystem.h"

namespace CombatTesting {
namespace {

// Shots() works out rounds fired by subtracting the remaining Ammo from this number, so each
// launcher has to start with exactly this amount. It is far above what the longest run here can
// use up.
constexpr int kMagazine = 100000;

// Jet() has to run before Shots() or Attack(), and player has to be set before Attack(). The raw
// pointers refer only to the latest jet and player, and they dangle once those objects are
// destroyed.
struct EnemyPilot : CombatScene {
    AIController* ai = nullptr;
    FlightSystem* flight = nullptr;
    GameObject* player = nullptr;

    // An enemy jet at the origin, nose along +Z, that stays where it is (no speed) so the geometry
    // of a test holds; its two launchers fire on every call.
    void Jet(const std::function<void(AIController&)>& configure = {}) {
        // Make() holds a build scope open while this lambda runs, so all values are in place
        // before the components wake. The optional configure step comes last and can therefore
        // override any AI setting.
        GameObject* jet = Make("enemy", {}, [&](GameObject& g) {
            g.SetTag("Enemy");
            Body(g, 2.0f);
            flight = g.AddComponent<FlightSystem>();
            flight->Speed = flight->SpeedMax = flight->MoveSpeed = 0.0f;
            for (const char* name : {"gun", "rack"}) {
                // The launchers are children of the jet, which is how the GetComponentsInChildren
                // call in Shots() finds them.
                auto* launcher = g.world().CreateGameObject(name, &g.transform())->AddComponent<WeaponLauncher>();
                launcher->Ammo = kMagazine;
                // This interval is far shorter than one 0.02 s step, so the launcher's own rate
                // does not hold back a shot and the counts reflect the pilot's decisions alone.
                launcher->FireRate = 0.0001f;
            }
            g.AddComponent<WeaponController>();
            ai = g.AddComponent<AIController>();
            if (configure) configure(*ai);
        });
        (void)jet;
    }
    int Shots() const {
        int shots = 0;
        for (auto* l : ai->GetComponentsInChildren<WeaponLauncher>()) shots += kMagazine - l->Ammo;
        return shots;
    }
    // Puts the AI on an attack run against the player without letting the autopilot turn it.
    void Attack(bool linedUpBefore = false) {
        // Setting the state and target by hand skips the lock delay. The timer has to restart at
        // now(), because the break-off is measured from it, and the attacking flag selects which
        // break-off time applies.
        ai->AIstate = AIState::Attacking;
        ai->Target = player;
        ai->timestatetemp = now();
        ai->attacking = linedUpBefore;
    }
};

TEST_F(EnemyPilot, NoTargetBeforeTheLockDelayButShotsAndThrottleFromTheFirstFrame) {
    player = Target("player", {0, 0, 250}, 100, "Player");
    // At 400 units this one lies beyond the attack distance of 300, so it gives the patrol a
    // reason to open the throttle while the nearer player draws the fire.
    GameObject* far = Target("far", {0, 0, 400}, 100, "Player");
    Jet([](AIController& a) { a.TimeToLock = 3.0f; });
    flight->SpeedMax = 60.0f;
    Steps(2);
    EXPECT_GT(Shots(), 0) << "the patrol shoots at the player straight ahead";
    EXPECT_GT(flight->MoveSpeed, 0.0f) << "and opens the throttle toward the one out of range";
    // With both speeds back at zero and the far object switched off, the jet holds its place and
    // only the player is left to be locked.
    flight->SpeedMax = 0.0f;
    flight->MoveSpeed = 0.0f;
    far->SetActive(false);
    // The loop checks every frame up to the end of the 3 s delay, less a small margin for float
    // rounding. StepUntil then allows up to 200 more steps, or 4 s, for the lock itself.
    while (now() < ai->timetolockcount + 3.0f - 1e-4f) {
        ASSERT_FALSE(ai->Target) << "taken at " << now();
        ASSERT_EQ(ai->AIstate, AIState::Patrol);
        Steps(1);
    }
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(ai->Target); }, 200));
    EXPECT_EQ(ai->Target.get(), player);
    EXPECT_EQ(ai->AIstate, AIState::Attacking);
    EXPECT_TRUE(flight->FollowTarget);
    EXPECT_TRUE(flight->AutoPilot);
    EXPECT_GE(ai->WeaponSelected, 0);
    EXPECT_LE(ai->WeaponSelected, 1);
}

TEST_F(EnemyPilot, LinedUpInRangeEveryFrameFiresWithAChanceOfEightyOneInAHundred) {
    player = Target("player", {0, 0, 250}, 100, "Player");
    Jet();
    Steps(1);
    Attack();
    // The expected rate comes from an AttackRate of 80, which gives 81 chances in 100, or about
    // 1215 firing frames out of 1500. The tolerance of 0.035 accepts roughly 1163 to 1267.
    const int frames = 1500;
    int firing = 0;
    for (int i = 0; i < frames; ++i) {
        const int before = Shots();
        w.Frame();
        // A frame counts once however many rounds leave in it, because the chance under test is
        // per frame and not per shot.
        firing += Shots() > before ? 1 : 0;
        ASSERT_EQ(ai->AIstate, AIState::Attacking);
    }
    EXPECT_NEAR(firing / static_cast<double>(frames), 0.81, 0.035);   // about three standard deviations
}

// The break-off distance is a third of DistanceAttack (300): 100 units.
TEST_F(EnemyPilot, LinedUpInsideTheBreakOffDistanceFiresAndTurnsAwayInTheSameCall) {
    struct Case {
        float distance;
        bool turnsAway;
    };
    // The two distances sit on either side of the 100 unit limit, so only the first may turn away.
    for (const Case c : {Case{90.0f, true}, Case{101.0f, false}}) {
        SCOPED_TRACE(::testing::Message() << "at " << c.distance);
        player = Target("player", {0, 0, c.distance}, 100, "Player");
        Jet([](AIController& a) { a.AttackRate = 99; });   // always fires
        Steps(1);
        Attack();
        // Calling shootTarget directly, with no frame in between, shows that the shot and the
        // change of state happen in one call. The total of one also means that the step before it
        // fired nothing and that only one of the two launchers was used.
        EXPECT_TRUE(ai->shootTarget(player->transform().position()));
        EXPECT_EQ(Shots(), 1);
        EXPECT_EQ(ai->AIstate, c.turnsAway ? AIState::TurnPosition : AIState::Attacking);
        EXPECT_EQ(ai->attacking, !c.turnsAway);
        if (c.turnsAway) {
            EXPECT_FLOAT_EQ(ai->timestatetemp, now());
            for (int axis = 0; axis < 3; ++axis) {
                const float d = ai->directionTurn[axis];
                EXPECT_TRUE(d == -1.0f || d == 0.0f || d == 1.0f) << d;
            }
        }
        // Destroyed objects go at the end of a frame, so the extra step clears this pair away
        // before the next case builds another jet and another object tagged Player.
        Engine::Object::Destroy(&ai->gameObject());
        Engine::Object::Destroy(player);
        Steps(1);
    }
}

TEST_F(EnemyPilot, APatrolThatFindsAnEnemyCloseAheadTurnsAway) {
    player = Target("player", {0, 0, 90}, 100, "Player");
    // The long lock delay rules out an attack run, so the turn can only come from the patrol's own
    // handling of an enemy 90 units ahead, inside the limit of 100.
    Jet([](AIController& a) { a.TimeToLock = 100.0f; });
    Steps(2);
    EXPECT_EQ(ai->AIstate, AIState::TurnPosition);
    EXPECT_FALSE(ai->Target);
}

struct RunCase {
    const char* name;
    bool linedUpBefore;
    float breakOff;   // seconds into the run
    // GoogleTest finds this through argument-dependent lookup and prints the case name in failures
    // instead of the raw bytes of the struct.
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class AttackRun : public EnemyPilot, public ::testing::WithParamInterface<RunCase> {};

TEST_P(AttackRun, InRangeButNotLinedUpTheRunBreaksOffAndResumesSevenSecondsLater) {
    const RunCase c = GetParam();
    // The nose points along +Z and the player is on +X, so it is 90 degrees off the nose while
    // still inside the attack distance of 300.
    player = Target("player", {200, 0, 0}, 100, "Player");   // in range, abeam
    Jet();
    Steps(1);
    Attack(c.linedUpBefore);
    const float start = now();
    // The run has to last through the full time, limit included, and end on the first step past
    // it. The later bound of 0.03 s leaves room for one 0.02 s step plus rounding.
    while (now() <= start + c.breakOff) {
        ASSERT_EQ(ai->AIstate, AIState::Attacking) << "broke off at " << now() - start;
        Steps(1);
    }
    EXPECT_EQ(ai->AIstate, AIState::TurnPosition);
    EXPECT_LT(now(), start + c.breakOff + 0.03f);
    EXPECT_EQ(Shots(), 0);

    // The turn has its own start time, so its 7 s are counted from the break-off and not from the
    // start of the run.
    const float turnStart = ai->timestatetemp;
    while (now() <= turnStart + 7.0f) {
        ASSERT_EQ(ai->AIstate, AIState::TurnPosition);
        Steps(1);
    }
    EXPECT_EQ(ai->AIstate, AIState::Attacking);
    EXPECT_EQ(ai->Target.get(), player) << "the target is chased again";
}

INSTANTIATE_TEST_SUITE_P(Cases, AttackRun,
                         ::testing::Values(RunCase{"NeverLinedUp", false, 7.0f}, RunCase{"LinedUpBefore", true, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyPilot, TurningAwayThePointRunsAheadToOneSideAndClimbs) {
    player = Target("player", {200, 0, 0}, 100, "Player");
    Jet();
    Steps(1);
    // Entering the turn comes first, because a turn picks its own direction. The next line then
    // replaces that with a known one, so the result can be checked exactly.
    ai->turnPosition();
    ai->directionTurn = {1, 0, 0};
    flight->Speed = 10.0f;   // the run-ahead is per frame, in Speed units
    flight->PositionTarget = {0, 0, 0};
    w.Frame();
    // Forward (0, 0, 1) plus the bias (1, 0, 0), times 10; half of 10 up.
    EXPECT_EQ(flight->PositionTarget, Vector3(10, 5, 10));
}

TEST_F(EnemyPilot, ALostTargetSendsTheAttackBackToPatrol) {
    player = Target("player", {0, 0, 250}, 100, "Player");
    Jet([](AIController& a) { a.TimeToLock = 100.0f; });
    Steps(1);
    Attack();
    w->Destroy(player);
    Steps(1);   // gone at the end of this frame
    EXPECT_EQ(ai->AIstate, AIState::Attacking);
    Steps(1);
    EXPECT_EQ(ai->AIstate, AIState::Patrol);
}

struct LeashCase {
    const char* name;
    AIState from;
    friend void PrintTo(const LeashCase& c, std::ostream* os) { *os << c.name; }
};

class Leash : public EnemyPilot, public ::testing::WithParamInterface<LeashCase> {};

TEST_P(Leash, BeyondTheLeashTheAIDropsItsTargetFliesHomeAndPatrolsOnceBack) {
    // The floor is switched off so that it cannot raise the target point, which is expected to
    // equal the centre's position exactly.
    Make("centre", {0, 0, 1500}, [](GameObject& g) { g.AddComponent<BattleCenter>()->FixedFloor = false; });
    player = Target("player", {200, 0, 0}, 100, "Player");
    Jet([](AIController& a) { a.TimeToLock = 100.0f; });
    Steps(1);
    Attack();
    // This replaces the Attacking state that Attack() has just set, so the leash is tested from
    // both states with the same target and timer.
    ai->AIstate = GetParam().from;
    Steps(1);
    EXPECT_EQ(ai->AIstate, AIState::Idle);
    EXPECT_FALSE(ai->Target);
    EXPECT_EQ(flight->PositionTarget, Vector3(0, 0, 1500));
    Steps(5);
    EXPECT_EQ(ai->AIstate, AIState::Idle) << "still 1500 units from its target point";

    // This leaves 900 units to the target point at 1500, which is near enough for the pilot to
    // stop flying home and patrol again.
    ai->transform().SetPosition({0, 0, 600});
    Steps(1);
    EXPECT_EQ(ai->AIstate, AIState::Patrol);
}

INSTANTIATE_TEST_SUITE_P(Cases, Leash,
                         ::testing::Values(LeashCase{"Attacking", AIState::Attacking},
                                           LeashCase{"TurningAway", AIState::TurnPosition}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyPilot, TheBattleCentresFloorLiftsTheTargetPointExceptDuringTheChase) {
    // FixedFloor keeps its default here, so the centre's height of 200 acts as the floor. A target
    // point at 20 is lifted to 200, while the chased player's height of 50 is kept.
    Make("centre", {0, 200, 0}, [](GameObject& g) { g.AddComponent<BattleCenter>(); });
    player = Target("player", {0, 50, 250}, 100, "Player");
    Jet([](AIController& a) { a.TimeToLock = 100.0f; });
    Steps(1);
    for (AIState state : {AIState::Patrol, AIState::Idle}) {
        ai->AIstate = state;
        flight->PositionTarget = {0, 20, 0};
        w.Frame();
        EXPECT_FLOAT_EQ(flight->PositionTarget.y, 200.0f) << static_cast<int>(state);
    }
    Attack();
    w.Frame();
    EXPECT_EQ(flight->PositionTarget, Vector3(0, 50, 250)) << "written after the floor";
}

TEST_F(EnemyPilot, WithoutAFlightModelTheAIDoesNothing) {
    // An armed jet leaves its patrol within two steps with a player at this spot, so a pilot still
    // on patrol after 30 steps has not reacted at all.
    player = Target("player", {0, 0, 90}, 100, "Player");
    GameObject* turret = Make("turret", {}, [](GameObject& g) { g.AddComponent<AIController>(); });
    Steps(30);
    EXPECT_EQ(turret->GetComponent<AIController>()->AIstate, AIState::Patrol);
    EXPECT_FALSE(turret->GetComponent<AIController>()->Target);
}

} // namespace
} // namespace CombatTesting
