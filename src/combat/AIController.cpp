/*
 * Flies an enemy by running one state's step per frame, after refreshing the battle centre. Patrol
 * takes a target and hands over to Attacking, which follows it until a break-off starts
 * TurnPosition, and that returns to Attacking. Leaving the leash drops the target and goes to
 * Idle, then back to Patrol once the target point is near. The states share `timestatetemp` as the
 * time of the last switch, so a new transition must set it too.
 */
#include "combat/AIController.h"

#include "combat/BattleCenter.h"
#include "combat/WeaponController.h"
#include "flight/FlightSystem.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

using Engine::Random;
using Engine::Vector3;

namespace {
// Starting value for a nearest search; anything at this distance or beyond is never picked.
constexpr float kFarAway = 2147483648.0f;
// How long an attack run may go on without a lined-up shot before breaking off, and with one.
constexpr float kAttackRunSeconds = 7.0f;
constexpr float kLinedUpRunSeconds = 5.0f;
constexpr float kTurnSeconds = 7.0f;
// A 19 in 100 chance per frame and candidate of taking it as the target.
constexpr int kAcquireFrom = 81;
}

void AIController::Start() {
    timetolockcount = Engine::Time::time();
    flight = GetComponent<FlightSystem>();
    if (FlightSystem* f = flight.get()) f->AutoPilot = true;
    timestatetemp = 0.0f;
    if (!CenterOfBattle) CenterOfBattle = Object::FindObjectOfType<BattleCenter>();
}

// The centre comes first because the attack and turn steps measure the leash from BattlePosition.
void AIController::Update() {
    if (!flight) return;
    TargetBehaviorCal();
    switch (AIstate) {
        case AIState::Idle: IdleStep(); break;
        case AIState::Patrol: PatrolStep(); break;
        case AIState::Attacking: AttackStep(); break;
        case AIState::TurnPosition: TurnStep(); break;
    }
}

void AIController::TargetBehaviorCal() {
    BattleCenter* centre = CenterOfBattle.get();
    if (!centre) return;   // the leash then pulls toward the last known position
    BattlePosition = centre->transform().position();
    // Applied before the state's step, so an attack in the same frame still replaces it with the
    // target's real height.
    if (centre->FixedFloor && flight->PositionTarget.y < BattlePosition.y) flight->PositionTarget.y = BattlePosition.y;
}

void AIController::IdleStep() {
    if (Vector3::Distance(transform().position(), flight->PositionTarget) <= FlyDistance) {
        AIstate = AIState::Patrol;
        timestatetemp = Engine::Time::time();
    }
}

void AIController::PatrolStep() {
    const float now = Engine::Time::time();
    const Vector3 position = transform().position();
    for (const std::string& tag : TagsOf(TargetTag)) {
        float best = kFarAway;
        for (Engine::GameObject* candidate : Object::FindGameObjectsWithTag(tag)) {
            const Vector3 at = Engine::TransformOf(*candidate).position();
            const float distance = Vector3::Distance(position, at);
            // The draw is made only when everything else holds.
            if (timetolockcount + TimeToLock < now && distance < DistanceLock && distance < best && !Target &&
                Random::Range(0, 100) >= kAcquireFrom) {
                // Once this is set, `!Target` blocks further picks, and the remaining candidates
                // are only offered to shootTarget.
                Target = candidate;
                flight->FollowTarget = true;
                AIstate = AIState::Attacking;
                timestatetemp = now;
                WeaponSelected = PickWeapon();
                best = distance;
            }
            // This can change the state as well: a lined-up candidate within a third of
            // DistanceAttack starts a turn-away, even with no target taken.
            shootTarget(at);   // a patrol shoots at whatever crosses its nose
        }
    }
}

void AIController::AttackStep() {
    if (Engine::GameObject* target = Target.get()) {
        flight->PositionTarget = Engine::TransformOf(*target).position();
        const float run = attacking ? kLinedUpRunSeconds : kAttackRunSeconds;
        // A run begun at 20 s breaks off after 27 s, or after 25 s if it has been lined up since
        // the last turn. While out of range shootTarget returns true, so a long approach is not
        // cut short.
        if (!shootTarget(flight->PositionTarget) && Engine::Time::time() > timestatetemp + run) turnPosition();
    } else {
        AIstate = AIState::Patrol;
        timestatetemp = Engine::Time::time();
    }
    // Checked last, so the leash overrides a turn-away begun just above.
    if (DistanceToCentre() > FlyDistance) gotoCenter();
}

// The target point runs ahead by Speed units per frame (not per second), to one side, climbing by
// half of that: the aircraft breaks off in a climbing turn.
void AIController::TurnStep() {
    const float now = Engine::Time::time();
    if (now > timestatetemp + kTurnSeconds) {
        timestatetemp = now;
        AIstate = AIState::Attacking;
    }
    if (DistanceToCentre() > FlyDistance) gotoCenter();
    const float s = flight->Speed;
    const Vector3 f = transform().forward();
    // With the nose along +Z, a bias of (1, 0, -1) and Speed 50, the point moves 50 along x, 0
    // along z and 25 up each frame. The shift also applies in a frame that has just changed state.
    flight->PositionTarget.x += (f.x + directionTurn.x) * s;
    flight->PositionTarget.z += (f.z + directionTurn.z) * s;
    flight->PositionTarget.y += 0.5f * s;
}

bool AIController::shootTarget(const Vector3& targetPos) {
    const Vector3 position = transform().position();
    const float d = Vector3::Distance(position, targetPos);
    // Cosine of the angle off the nose; the default limit of 0.5 is 60 degrees.
    const float c = Vector3::Dot((targetPos - position).normalized(), transform().forward());
    FlightSystem& f = *flight;
    if (d > DistanceAttack) {
        // Closes a share of the gap to SpeedMax: a 0.02 s frame takes 100 to 120 when the maximum
        // is 200. The clamp stops frames longer than 0.1 s from overshooting.
        f.MoveSpeed = Engine::Mathf::Lerp(f.MoveSpeed, f.SpeedMax, Engine::Mathf::Clamp01(10.0f * Engine::Time::deltaTime()));
        return true;
    }
    if (c < AttackDirection) {
        // Drawn again on each attempt that is not lined up, so the weapon is settled by the time
        // the nose comes round.
        WeaponSelected = PickWeapon();
        return false;
    }
    attacking = true;
    if (Random::Range(0, 100) <= AttackRate)
        if (IWeaponController* weapons = f.WeaponControl.get()) weapons->LaunchWeapon(WeaponSelected);
    if (d < DistanceAttack / 3.0f) turnPosition();
    return true;
}

void AIController::turnPosition() {
    // The upper bound is exclusive for whole numbers, so each draw gives -1, 0 or 1.
    directionTurn = Vector3(static_cast<float>(Random::Range(-1, 2)), static_cast<float>(Random::Range(-1, 2)),
                            static_cast<float>(Random::Range(-1, 2)));
    AIstate = AIState::TurnPosition;
    timestatetemp = Engine::Time::time();
    attacking = false;
}

void AIController::gotoCenter() {
    flight->PositionTarget = BattlePosition;
    Target = nullptr;
    timestatetemp = Engine::Time::time();
    // Idle takes no targets and fires nothing until the aircraft is back within FlyDistance of its
    // target point.
    AIstate = AIState::Idle;
}

float AIController::DistanceToCentre() const { return Vector3::Distance(transform().position(), BattlePosition); }

WeaponController* AIController::Weapons() const {
    FlightSystem* f = flight.get();
    // WeaponControl is held as an interface, so another implementation gives null here and
    // PickWeapon falls back to 0.
    return f ? dynamic_cast<WeaponController*>(f->WeaponControl.get()) : nullptr;
}

// Range(0, 0) draws nothing and gives 0: an aircraft without weapons keeps index 0.
int AIController::PickWeapon() const {
    WeaponController* weapons = Weapons();
    return Random::Range(0, weapons ? static_cast<int>(weapons->WeaponLists.size()) : 0);
}
