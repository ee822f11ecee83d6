#pragma once
// The enemy pilot. It never touches the stick: it puts the flight model on autopilot, moves the
// autopilot's target point, opens the throttle and asks the weapons to fire. A four-state machine
// (idle, patrol, attack, turn away) on a leash around the battle centre, with random draws for
// taking a target, firing and picking a weapon. Timers are absolute game times; everything runs in
// the frame update.

#include "combat/TagList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/math/Vector3.h"

#include <limits>

class BattleCenter;
class FlightSystem;
class WeaponController;

enum class AIState { Idle = 0, Patrol = 1, Attacking = 2, TurnPosition = 3 };

class AIController : public Engine::Component {
public:
    TagList TargetTag = MakeTagList({"Player"});
    Engine::Ref<Engine::GameObject> Target;
    // No target is taken until this long after the AI started, seconds.
    float TimeToLock = 0.0f;
    // Minimum cosine between the nose and a target's direction for firing.
    float AttackDirection = 0.5f;
    float DistanceLock = std::numeric_limits<float>::max();
    // Firing range; a third of it is the break-off distance.
    float DistanceAttack = 300.0f;
    Engine::Vector3 BattlePosition;
    Engine::Ref<BattleCenter> CenterOfBattle;
    // Leash radius around the battle centre.
    float FlyDistance = 1000.0f;
    AIState AIstate = AIState::Patrol;
    int WeaponSelected = 0;
    // Percent: the firing chance per attempt is (AttackRate + 1) in 100.
    int AttackRate = 80;
    float timestatetemp = 0.0f;
    float timetolockcount = 0.0f;
    Engine::Ref<FlightSystem> flight;
    // The target has been in the firing cone since the last turn-away.
    bool attacking = false;
    // Sideways bias of a turn-away; each component -1, 0 or 1.
    Engine::Vector3 directionTurn;

    // One attack attempt at a point: true means keep going (out of range, or lined up and fired
    // at), false means in range but not lined up.
    bool shootTarget(const Engine::Vector3& targetPos);
    void turnPosition();
    void gotoCenter();
    // The battle centre's position and floor, applied at the start of every frame.
    void TargetBehaviorCal();

    void Start() override;
    void Update() override;

private:
    void IdleStep();
    void PatrolStep();
    void AttackStep();
    void TurnStep();
    float DistanceToCentre() const;
    int PickWeapon() const;
    WeaponController* Weapons() const;
};
