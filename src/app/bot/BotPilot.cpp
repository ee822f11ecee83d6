#include "app/bot/BotPilot.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;
// What a full stick gives, as the player's controls turn it into the flight model's per-step turns
// at the default sensitivity: a roll or pitch rate of this many degrees per second for each unit of
// stick, up to the flight model's limits.
constexpr float kRollPerStick = 525.0f, kRollMax = 300.0f;
constexpr float kPitchPerStick = 350.0f, kPitchMax = 100.0f;
// The jet's turn rate follows the stick with a lag of about a second; pushing this much harder
// than the wanted rate, in proportion to what is still missing, gets there sooner.
constexpr float kRateBoost = 10.0f;
// Wanted turn rates, degrees per second for each degree still to turn.
constexpr float kBankGain = 3.0f;
constexpr float kPullGain = 4.0f;
constexpr float kSeenMemory = 12.0f;   // seconds a last sighting is still worth flying to

float Angle(const Vector3& a, const Vector3& b) {
    const float c = Vector3::Dot(a.normalized(), b.normalized());
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * kDegreesPerRadian;
}

float Smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

Vector2 BotPilot::SteerToward(const BotOwnJet& own, const Vector3& direction) {
    const Vector3 d = direction.normalized();
    const float x = Vector3::Dot(d, own.right), y = Vector3::Dot(d, own.up), z = Vector3::Dot(d, own.forward);
    const float off = Angle(own.forward, d);

    // Roll the target onto the jet's vertical axis, above or below, whichever is nearer: the jet
    // pitches both ways equally well.
    float bank = std::atan2(x, y) * kDegreesPerRadian;   // 0: straight above the nose line
    float pitchSign = -1.0f;                     // nose up
    if (bank > 90.0f) {
        bank -= 180.0f;
        pitchSign = 1.0f;
    } else if (bank < -90.0f) {
        bank += 180.0f;
        pitchSign = 1.0f;
    }
    // Near the nose the bank angle means little; there only the pitch and a little roll aim.
    const float rollWeight = Smoothstep(1.0f, 6.0f, off);
    const float wantedRoll = std::clamp(bank * kBankGain, -kRollMax, kRollMax) * rollWeight;
    const float elevation = std::atan2(y, std::max(z, 0.05f)) * kDegreesPerRadian;   // nose-up angle to the target
    const float pull = off > 6.0f ? off * std::cos(bank / kDegreesPerRadian) : std::abs(elevation);
    float wantedPitch = std::clamp(pull * kPullGain, 0.0f, kPitchMax);   // nose-down positive below
    wantedPitch *= off > 6.0f ? pitchSign : (elevation > 0.0f ? -1.0f : 1.0f);

    // The flight model's sign for roll is the opposite of the turn measured about the nose.
    const float rollNow = -own.turnRate.z, pitchNow = own.turnRate.x;
    const float roll = wantedRoll + kRateBoost * (wantedRoll - rollNow);
    const float pitch = wantedPitch + kRateBoost * (wantedPitch - pitchNow);
    const float k = 1.0f / own.sensitivity;
    return {std::clamp(k * roll / kRollPerStick, -1.0f, 1.0f), std::clamp(k * pitch / kPitchPerStick, -1.0f, 1.0f)};
}

Vector3 BotPilot::Lead(const Vector3& relative, const Vector3& relativeVelocity, float speed) {
    // |relative + v t| = speed t: a t^2 + b t + c = 0.
    const float a = relativeVelocity.sqrMagnitude() - speed * speed;
    const float b = 2.0f * Vector3::Dot(relative, relativeVelocity);
    const float c = relative.sqrMagnitude();
    float t = -1.0f;
    if (std::abs(a) < 1e-3f) {
        if (std::abs(b) > 1e-6f) t = -c / b;
    } else {
        const float disc = b * b - 4.0f * a * c;
        if (disc >= 0.0f) {
            const float root = std::sqrt(disc);
            const float t1 = (-b - root) / (2.0f * a), t2 = (-b + root) / (2.0f * a);
            t = std::min(t1, t2) > 0.0f ? std::min(t1, t2) : std::max(t1, t2);
        }
    }
    if (!(t > 0.0f)) return relative;
    return relative + relativeVelocity * t;
}

float BotPilot::Miss(const Vector3& relative, const Vector3& relativeVelocity, const Vector3& bulletVelocity) {
    // The round and the target, both seen from our jet: the target at relative + v t, the round at
    // bulletVelocity t, for the round's lifetime.
    const Vector3 w = relativeVelocity - bulletVelocity;
    const float ww = w.sqrMagnitude();
    const float t = ww > 1e-6f ? std::clamp(-Vector3::Dot(relative, w) / ww, 0.0f, kBulletLife) : 0.0f;
    return (relative + w * t).magnitude();
}

Vector3 BotPilot::AvoidGround(const BotOwnJet& own, const Vector3& wanted, bool strafing) {
    // Strafing a ground target needs a steeper, lower dive, kept safe by the look along the flight
    // path alone; the pull-out still comes in time.
    const float groundTime = strafing ? 3.0f : kGroundTime;
    const float floor = strafing ? kStrafeFloor : kFloor;
    const float speed = std::max(own.velocity.magnitude(), 1.0f);
    const Vector3 level = Vector3{own.forward.x, 0.0f, own.forward.z}.normalized();
    const bool sinking = own.velocity.y < 0.0f && own.clearance / -own.velocity.y < groundTime;
    if (own.clearance < floor || own.terrainAhead < speed * groundTime || sinking)
        return (level + Vector3::up * 0.8f).normalized();   // climb out at about 40 degrees
    // With room below, dive no steeper than the clearance allows.
    Vector3 d = wanted.normalized();
    const float steepest = strafing ? -1.0f : -std::clamp((own.clearance - floor) / 600.0f, 0.0f, 1.0f);
    if (d.y < steepest) {
        const Vector3 flat = Vector3{d.x, 0.0f, d.z}.normalized();
        const float h = std::sqrt(std::max(0.0f, 1.0f - steepest * steepest));
        d = flat * h + Vector3::up * steepest;
    }
    return d;
}

std::optional<Vector3> BotPilot::Guard(const BotSight& sight) {
    if (sight.bases().empty()) return std::nullopt;
    Vector3 centre;
    for (const Vector3& b : sight.bases()) centre = centre + b;
    centre = centre / static_cast<float>(sight.bases().size());
    return centre + Vector3::up * kGuardHeight;
}

bool BotPilot::TooSteep(const BotOwnJet& own, const Vector3& relative) {
    // Near and not lined up, or below a dive the pull-out cannot follow: go round again.
    const float horizontal = Vector3{relative.x, 0.0f, relative.z}.magnitude();
    const float depression = std::atan2(-relative.y, horizontal) * kDegreesPerRadian;
    return depression > kSteepestStrafe || (relative.magnitude() < kStrafeMin && Angle(own.forward, relative) > 8.0f);
}

const BotContact* BotPilot::PickTarget(const BotSight& sight) {
    const BotOwnJet& own = sight.own();
    const BotContact* best = nullptr;
    float bestScore = 1e9f;
    const BotContact* current = nullptr;
    float currentScore = 1e9f;
    for (const BotContact& c : sight.contacts()) {
        const Vector3 toIt = c.position - own.position;
        const float distance = toIt.magnitude();
        float score = distance / 1000.0f + Angle(own.forward, toIt) / 120.0f;
        if (c.target) score += 0.5f;   // ground targets wait; the jets shoot back
        // A jet near us with its nose on us is the one to deal with first.
        if (distance < 700.0f && Angle(c.forward, -toIt) < 30.0f) score -= 0.4f;
        // So is one over our own base: it is there to destroy it.
        if (!c.target)
            for (const Vector3& base : sight.bases())
                if (Vector3::Distance(c.position, base) < kBaseThreat) {
                    score -= 1.0f;
                    break;
                }
        if (score < bestScore) bestScore = score, best = &c;
        if (c.object == _target) current = &c, currentScore = score;
    }
    if (current && currentScore < bestScore + 0.3f) return current;
    return best;
}

BotCommand BotPilot::Decide(const BotSight& sight, float dt) {
    const BotOwnJet& own = sight.own();
    BotCommand command;
    if (!own.present) return command;
    command.flare = own.missileWarning && own.flares > 0 && own.missileDistance < kFlareDistance;

    const BotContact* target = PickTarget(sight);
    if (!target || target->object != _target) _extending = false;
    _target = target ? target->object : Engine::Ref<Engine::GameObject>();
    Vector3 wanted = own.forward;
    if (target) {
        _lastSeen = target->position;
        _lastSeenAge = 0.0f;
        const Vector3 relative = target->position - own.position;
        const float distance = relative.magnitude();
        if (target->target && (_extending || TooSteep(own, relative))) {
            // Too near and too low to get the nose down on a ground target: climb away and come
            // back in a dive.
            const Vector3 away = Vector3{-relative.x, 0.0f, -relative.z}.normalized();
            wanted = away + Vector3::up * 0.35f;
            const float horizontal = Vector3{relative.x, 0.0f, relative.z}.magnitude();
            _extending = horizontal < kRunIn || own.clearance < 350.0f;
        } else if (own.missiles) {
            wanted = relative;
            // A missile outruns a jet only slowly: fire at a lock near and ahead, where it cannot miss.
            const Vector3 toLock = own.lockedAt - own.position;
            const bool still = target->velocity.magnitude() < 5.0f;
            command.fire = own.locked && own.ready && toLock.magnitude() < (still ? 650.0f : kMissileRange) &&
                           Angle(own.forward, toLock) < 15.0f;
        } else {
            const Vector3 aim = Lead(relative, target->velocity - own.velocity, kBulletSpeed);
            // Far off the nose, turn toward the jet itself: the lead point would only widen the turn.
            wanted = Angle(own.forward, relative) > kLeadCone ? relative : aim;
            // Within the gun's reach and the aim close enough that the spread covers the jet.
            command.fire = own.ready && distance < kGunRange &&
                           Miss(relative, target->velocity - own.velocity, own.forward * kBulletSpeed) < kHitRadius;
        }
    } else {
        _lastSeenAge += dt;
        if (_lastSeen && _lastSeenAge < kSeenMemory && Vector3::Distance(*_lastSeen, own.position) > 150.0f)
            wanted = *_lastSeen - own.position;
        else if (const auto guard = Guard(sight); guard && Vector3::Distance(*guard, own.position) > 500.0f)
            wanted = *guard - own.position;
        else if (const auto& waypoint = sight.waypoint(); waypoint && Vector3::Distance(*waypoint, own.position) > 300.0f)
            wanted = *waypoint - own.position;
        else   // circle to the right, level, to look around
            wanted = Vector3{own.forward.x, 0.0f, own.forward.z}.normalized() + own.right * 0.5f;
    }
    // A ground target, or a jet down low, is followed down as far as is safe.
    const bool low = target && (target->target || own.clearance - (own.position.y - target->position.y) < kLowJet);
    const Vector3 safe = AvoidGround(own, wanted, low);
    if (Angle(safe, wanted.normalized()) > 1.0f) command.fire = command.fire && !own.missiles;
    command.stick = SteerToward(own, safe);
    return command;
}
