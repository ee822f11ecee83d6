/*
 * Refreshes, on every Look, a snapshot of the player's jet and of the contacts around it, built
 * from engine objects found by tag. The jet is measured first because the contact pass tests radar
 * range against its position. Speeds are not read from the objects but worked out from how far
 * they moved, so both passes need the previous look's values and must overwrite them only after
 * the new ones are computed. Results stay in the members until the next Look replaces them.
 */
#include "app/bot/BotSight.h"

#include "combat/FlareDispenser.h"
#include "combat/WeaponController.h"
#include "combat/WeaponLauncher.h"
#include "flight/PlayerController.h"
#include "hud/MissileWarning.h"
#include "hud/MissionWayPoint.h"
#include "hud/RadarSystem.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

#include <algorithm>

using Engine::GameObject;
using Engine::Vector3;

namespace {

constexpr float kRad2Deg = 57.2957795f;
// A ray starts this far out of the jet so it does not meet the jet's own hit sphere.
constexpr float kRayStart = 6.0f;
// Counted from the jet, not from the ray's start. With no ground inside this depth the clearance
// reads 1e9.
constexpr float kGroundProbe = 3000.0f;

// The tag alone is not enough: the first "Player" object that also carries a PlayerController
// counts, and null means there is no jet to fly.
GameObject* PlayersJet(Engine::World& world) {
    for (GameObject* g : world.FindGameObjectsWithTag("Player"))
        if (Engine::ComponentOf<PlayerController>(*g)) return g;
    return nullptr;
}

// Distance to solid scenery along a ray; triggers and other aircraft do not count as ground.
float GroundAlong(const Vector3& from, const Vector3& direction, float length) {
    Engine::RaycastHit hit;
    Vector3 origin = from + direction * kRayStart;
    float travelled = kRayStart;
    // Each trigger or rigidbody met is stepped over by 0.5 units and the ray cast again. A trigger
    // hit 50 units out makes travelled 6 + 50 + 0.5 = 56.5, and ground 100 units past that returns
    // 156.5, still measured from the jet. After four such hits the search gives up with 1e9, the
    // same answer as no ground.
    for (int tries = 0; tries < 4 && travelled < length; ++tries) {
        if (!Engine::Physics::Raycast(origin, direction, length - travelled, &hit)) return 1e9f;
        if (!hit.rigidbody && hit.collider && !hit.collider->isTrigger()) return travelled + hit.distance;
        origin = hit.point + direction * 0.5f;
        travelled += hit.distance + 0.5f;
    }
    return 1e9f;
}

// Turn between two frames about one of the jet's axes, degrees: the angle `before` moved through,
// seen along `axis`.
float TurnAbout(const Vector3& before, const Vector3& now, const Vector3& axis) {
    // Both vectors are flattened onto the plane across the axis, so turning about the other axes
    // does not count. Atan2 then gives a signed angle from -180 to 180: a nose dropping by 10
    // degrees, seen along the right axis, gives +10.
    const Vector3 a = (before - axis * Vector3::Dot(before, axis)).normalized();
    const Vector3 b = (now - axis * Vector3::Dot(now, axis)).normalized();
    const float s = Vector3::Dot(Vector3::Cross(a, b), axis);
    return Engine::Mathf::Atan2(s, Vector3::Dot(a, b)) * kRad2Deg;
}

} // namespace

void BotSight::Look(Engine::World& world, float dt) {
    GameObject* jet = PlayersJet(world);
    // A changed jet, or none, clears the old values. That leaves present false, so the next jet
    // starts as a first sighting and no velocity is measured across the jump between two aircraft.
    if (jet != _jet.get()) {
        _jet = jet;
        _own = {};
    }
    if (jet) {
        LookAtOwnJet(*jet, dt);
    } else {
        _own.present = false;
    }
    LookAround(world);
}

void BotSight::LookAtOwnJet(GameObject& jet, float dt) {
    const Engine::Transform& t = Engine::TransformOf(jet);
    const Vector3 position = t.position();
    const bool first = !_own.present;
    _own.present = true;
    _ownDt += dt;
    // Aircraft move only in physics steps, and a frame need not have one: judge motion over the
    // time since the jet last moved, never from a frame in which it stood still.
    if (first) {
        // One position gives no motion yet, so 100 units/s along the nose stands in until the jet
        // has moved.
        _own.velocity = t.forward() * 100.0f;
        _own.turnRate = Vector3::zero;
        _ownDt = 0.0f;
    } else if (position != _own.position && _ownDt > 0.0f) {
        // Dividing by the time gathered since the last move keeps the speed true: still for one
        // 0.016 s frame, then 3.2 units in the next, gives 3.2 / 0.032 = 100 units/s.
        _own.velocity = (position - _own.position) / _ownDt;
        _own.turnRate = {TurnAbout(_lastForward, t.forward(), t.right()) / _ownDt,
                         TurnAbout(_lastForward, t.forward(), t.up()) / _ownDt,
                         TurnAbout(_lastUp, t.up(), t.forward()) / _ownDt};
        _ownDt = 0.0f;
    } else {
        // Velocity, turn rate and the stored pose are kept, and _ownDt goes on adding up for the
        // next move. Only ground, weapons and warnings are looked at afresh.
        LookAtOwnState(jet);
        return;
    }
    // The pose is stored after the rates are taken, since they compare it with the last one.
    // LookAtOwnState follows because it casts its rays from _own.position.
    _own.position = position;
    _own.forward = t.forward();
    _own.up = t.up();
    _own.right = t.right();
    _lastForward = _own.forward;
    _lastUp = _own.up;
    LookAtOwnState(jet);
}

void BotSight::LookAtOwnState(GameObject& jet) {
    const Vector3 position = _own.position;
    _own.clearance = GroundAlong(position, Vector3::down, kGroundProbe);
    const float speed = _own.velocity.magnitude();
    // Below 1 unit/s the path has no useful direction, and dividing by a zero speed must not
    // happen.
    _own.terrainAhead = speed > 1.0f ? GroundAlong(position, _own.velocity / speed, kLookAhead) : 1e9f;

    if (auto* controls = Engine::ComponentOf<PlayerController>(jet)) _own.sensitivity = std::max(controls->Sensitivity, 0.05f);
    const auto* warning = Engine::ComponentOf<MissileWarning>(jet);
    _own.missileWarning = warning && warning->chasing() > 0;
    _own.missileDistance = warning ? warning->nearest() : 0.0f;
    const auto* flares = Engine::ComponentOf<FlareDispenser>(jet);
    _own.flares = flares ? flares->Flares : 0;
    // Cleared first so that a jet without a current weapon reports none of the three. lockedAt is
    // not cleared: it holds the last lock's place and means something only while locked is true.
    _own.missiles = _own.locked = _own.ready = false;
    if (auto* weapons = Engine::ComponentOf<WeaponController>(jet))
        if (WeaponLauncher* current = weapons->GetCurrentWeapon()) {
            _own.missiles = current->Seeker;
            _own.locked = current->Seeker && current->target.get() != nullptr;
            if (_own.locked) _own.lockedAt = Engine::TransformOf(*current->target.get()).position();
            _own.ready = !current->Reloading && (current->Ammo > 0 || current->InfinityAmmo);
        }
}

void BotSight::LookAround(Engine::World& world) {
    const double now = world.time();
    const Engine::Camera* camera = Engine::Camera::main();
    float radarRange = 0.0f;
    if (GameObject* jet = _jet.get())
        if (auto* radar = Engine::ComponentOf<RadarSystem>(*jet)) radarRange = radar->Distance * std::max(radar->Scale, 1.0f);

    // Collected apart from _contacts, because Find below still searches the previous look's list
    // for the same object.
    std::vector<BotContact> seen;
    for (const char* tag : {"Enemy", "Targets"})
        for (GameObject* g : world.FindGameObjectsWithTag(tag)) {
            const Vector3 at = Engine::TransformOf(*g).position();
            bool onScreen = false;
            if (camera) {
                const Vector3 v = camera->WorldToViewportPoint(at);
                onScreen = v.z > 0.0f && v.z < camera->farClipPlane && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f &&
                           v.y <= 1.0f;
            }
            // Mission targets also have their guidance arrow at the screen's edge when off screen.
            const bool onRadar = _own.present && Vector3::Distance(at, _own.position) <= radarRange;
            const bool target = std::string_view(tag) == "Targets";
            // Anything dropped here is also missing from the next look's search, so it comes back
            // as a first sighting with zero velocity.
            if (!onScreen && !onRadar && !target) continue;
            BotContact c;
            c.object = g;
            c.target = target;
            c.position = at;
            c.forward = Engine::TransformOf(*g).forward();
            c.onScreen = onScreen;
            c.movedAt = now;
            if (const BotContact* before = Find(g)) {
                const double elapsed = now - before->movedAt;
                if (at == before->position || elapsed <= 0.0) {   // no physics step since
                    c.velocity = before->velocity;
                    c.movedAt = before->movedAt;
                } else {
                    // Half old, half new, to smooth uneven steps. A contact first seen at velocity
                    // 0 and moving at a steady 200 units/s reads 100 after its first move, then
                    // 150, then 175.
                    c.velocity = Vector3::Lerp(before->velocity, (at - before->position) / static_cast<float>(elapsed), 0.5f);
                }
            }
            seen.push_back(c);
        }
    _contacts = std::move(seen);

    _waypoint.reset();
    for (MissionWayPoint* marker : world.FindObjectsOfType<MissionWayPoint>())
        if (Engine::GameObject* shown = marker->target.get(); shown && marker->enabled()) {
            _waypoint = Engine::TransformOf(*shown).position();
            break;
        }
    _bases.clear();
    for (GameObject* g : world.FindGameObjectsWithTag("Base")) _bases.push_back(Engine::TransformOf(*g).position());
}

const BotContact* BotSight::Find(const GameObject* object) const {
    for (const BotContact& c : _contacts)
        if (c.object.get() == object) return &c;
    return nullptr;
}
