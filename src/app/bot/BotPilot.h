#pragma once
// The bot's decisions, from what BotSight saw to the two controls a player has: the stick (x rolls
// right, y pushes the nose down, each in -1..1) and the fire button. It picks the enemy jet worth
// chasing (near, ahead of the nose, or pointing at us), leads the gun on it from the bullet's speed,
// fires missiles once the rack shows a lock, keeps away from the ground, and with nobody in sight
// flies toward where it last saw one, else guards its own base, else makes for the waypoint, else
// circles to look. Steering is bank and pull: roll the target
// onto the jet's vertical, then pitch toward it, damped by how fast the jet already turns (the
// stick sets a turn rate that the jet reaches only over a second or so).

#include "app/bot/BotSight.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <optional>

struct BotCommand {
    Engine::Vector2 stick;
    bool fire = false;
    bool flare = false;   // press FLARES
};

class BotPilot {
public:
    // Seconds of flight at which the ground ahead is too near; minimum clearance, units.
    static constexpr float kGroundTime = 4.0f;
    static constexpr float kFloor = 120.0f;
    static constexpr float kBulletSpeed = 300.0f;   // relative to the firing jet, units/s
    static constexpr float kGunRange = 650.0f;
    static constexpr float kBulletLife = 2.0f;      // seconds
    static constexpr float kLeadCone = 20.0f;          // degrees off the nose inside which the gun leads
    // How near a round must pass a target's centre to be worth firing: a jet's hit sphere (4.5)
    // and the gun's spread, which scatters rounds a few units either way at a few hundred.
    static constexpr float kHitRadius = 8.0f;
    static constexpr float kMissileRange = 250.0f;
    // A flare decoys a missile the likelier the nearer it is: wait for it to come this close.
    static constexpr float kFlareDistance = 220.0f;
    // Diving on a ground target: the floor, the steepest dive in degrees, and the distance inside
    // which the nose must already be on it.
    static constexpr float kStrafeFloor = 60.0f;
    static constexpr float kSteepestStrafe = 50.0f;
    static constexpr float kStrafeMin = 450.0f;
    static constexpr float kRunIn = 900.0f;
    static constexpr float kLowJet = 300.0f;   // units over the ground
    static constexpr float kGuardHeight = 500.0f;   // over the player's base, units
    static constexpr float kBaseThreat = 1200.0f;   // units from the player's base   // horizontal units to climb away before diving again

    BotCommand Decide(const BotSight& sight, float dt);

    // The stick that turns the jet's nose toward `direction` (world, any length).
    static Engine::Vector2 SteerToward(const BotOwnJet& own, const Engine::Vector3& direction);
    // Where to point the gun to meet a target at `relative` position moving at `relativeVelocity`
    // (both relative to our jet) with bullets at `speed`; the target itself when no meeting exists.
    static Engine::Vector3 Lead(const Engine::Vector3& relative, const Engine::Vector3& relativeVelocity, float speed);
    // How near a round fired now passes the target, relative to our jet (units).
    static float Miss(const Engine::Vector3& relative, const Engine::Vector3& relativeVelocity,
                      const Engine::Vector3& bulletVelocity);
    // A flight direction that keeps off the ground: `wanted` itself when there is room.
    static Engine::Vector3 AvoidGround(const BotOwnJet& own, const Engine::Vector3& wanted, bool strafing = false);

    const Engine::GameObject* target() const { return _target.get(); }

private:
    const BotContact* PickTarget(const BotSight& sight);
    // Where to wait for attackers over the player's own base, if it has one.
    static std::optional<Engine::Vector3> Guard(const BotSight& sight);
    // Whether a ground target at `relative` lies below the steepest dive the clearance allows.
    static bool TooSteep(const BotOwnJet& own, const Engine::Vector3& relative);

    Engine::Ref<Engine::GameObject> _target;
    std::optional<Engine::Vector3> _lastSeen;
    float _lastSeenAge = 0.0f;
    bool _extending = false;   // climbing away from a ground target to dive on it again
};
