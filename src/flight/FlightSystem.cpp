/*
 * FixedUpdate first lets ManualStep or AutoPilotStep update mainRot and turn the body toward it,
 * then sets the velocity from the body's own rotation. Between steps, AxisControl, TurnControl and
 * SpeedUp only change roll, pitch, yaw and MoveSpeed, which the next steps consume. None of this
 * moves the aircraft until Start has run to its end and set _ready.
 */
#include "flight/FlightSystem.h"

#include "core/PropertyManager.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "services/property/SettingRange.h"

using Engine::Mathf::Lerp;
using Engine::Quaternion;
using Engine::Vector3;
using Key = Services::Property::IPropertyService::Key;

FlightSystem::FlightSystem() {
    Receive("AdjustSpeed", &FlightSystem::AdjustSpeed);
}

void FlightSystem::Start() {
    PropertyManager* manager = PropertyManager::Instance();
    _propertyService = manager ? manager->SharedPropertyService() : nullptr;
    if (!_propertyService) {
        Engine::Debug::LogError(fmt::format("FlightSystem on '{}': no started PropertyManager; this aircraft will not fly",
                                            name()));
        return;
    }

    // Searched by message name, so no combat type is needed here; the first match wins.
    for (const auto& component : gameObject().components())
        if (component->HasReceiver("ApplyDamage")) {
            DamageManage = component.get();
            break;
        }
    WeaponControl = GetComponent<IWeaponController>();
    // Starts the desired attitude at the current one, so manual flight begins without a swing.
    mainRot = transform().rotation();

    _body = GetComponent<Engine::Rigidbody>();
    if (!_body) {
        Engine::Debug::LogError(fmt::format("FlightSystem on '{}': no Rigidbody; this aircraft will not fly", name()));
        return;
    }
    _body->SetMass(Mess);

    // One stored speed for every aircraft, enemies included: it replaces each one's configured Speed.
    Speed = Services::Property::GetSetting(*_propertyService, Key::Speed, Speed, Services::Property::Settings::kSpeed);
    // Only shows the value: showing it is not a choice, so it must not write the store back (nor,
    // clamped to the slider's range, change the speed).
    if (myslider) myslider->SetValueWithoutNotify(Speed);
    _ready = true;
}

void FlightSystem::FixedUpdate() {
    Engine::Rigidbody* body = _body.get();
    if (!_ready || !body) return;
    const float dt = Engine::Time::deltaTime();

    // On autopilot without FollowTarget neither step runs, and the aircraft flies on along its
    // nose.
    if (!AutoPilot)
        ManualStep(*body, dt);
    else if (FollowTarget)
        AutoPilotStep(*body, dt);

    const Vector3 wanted = body->rotation() * Vector3::forward * (Speed + MoveSpeed);
    body->SetVelocity(DirectVelocity ? wanted : Vector3::Lerp(body->velocity(), wanted, dt * DampingVelocity));

    yaw = Lerp(yaw, 0.0f, dt);
    // Without throttle MoveSpeed drifts toward Speed, so a Speed of 50 tends to 100 units/s in
    // total.
    MoveSpeed = Lerp(MoveSpeed, Speed, dt);
}

void FlightSystem::ManualStep(Engine::Rigidbody& body, float dt) {
    // Multiplying on the right applies the increments about the aircraft's own axes.
    mainRot = mainRot * Quaternion::Euler(pitch, yaw, -roll);
    if (SimpleControl) {
        Vector3 e = mainRot.eulerAngles();
        if (FixedX) e.x = 1.0f;
        if (FixedY) e.y = 1.0f;
        if (FixedZ) e.z = 1.0f;
        // At dt 0.02 this goes 4% of the way per step, so the stick can still outweigh it.
        mainRot = Quaternion::Lerp(mainRot, Quaternion::Euler(e), 2.0f * dt);
    }
    // With the default RotationSpeed and dt 0.02 the fraction is 1: the body reaches mainRot
    // within the step.
    body.SetRotation(Quaternion::Lerp(body.rotation(), mainRot, dt * RotationSpeed));
}

void FlightSystem::AutoPilotStep(Engine::Rigidbody& body, float dt) {
    positionTarget = Vector3::Lerp(positionTarget, PositionTarget, dt * DampingTarget);
    // normalized() gives zero at or below 1e-5, so a target on the aircraft itself nudges nothing.
    const Vector3 n = transform().InverseTransformPoint(positionTarget).normalized();
    mainRot = Quaternion::LookRotation(positionTarget - transform().position(), Vector3::up);
    // The extra 0.01 makes autopilot turns far gentler: 1% of the way per step with those same
    // numbers.
    body.SetRotation(Quaternion::Lerp(body.rotation(), mainRot, dt * RotationSpeed * 0.01f));
    // Up to 2 degrees of nose toward a target above or below, and up to 10 of bank into the turn.
    body.SetRotation(body.rotation() * Quaternion::Euler(-2.0f * n.y, 0.0f, -10.0f * n.x));
}

void FlightSystem::AxisControl(Engine::Vector2 axis) {
    // Overwrites the pitch limit for good; with the defaults it rises from 1 to 2.
    if (SimpleControl) LimitAxisControl.y = LimitAxisControl.x;
    const float t = Engine::Time::deltaTime();
    const float ax = Engine::Mathf::Clamp(axis.x, -LimitAxisControl.x, LimitAxisControl.x);
    // Eases toward the target rate, so a centred stick must keep being passed in for roll and
    // pitch to die away.
    roll = Lerp(roll, SpeedRoll * ax, t);
    const float ay = Engine::Mathf::Clamp(axis.y, -LimitAxisControl.y, LimitAxisControl.y);
    pitch = Lerp(pitch, SpeedPitch * ay, t);
}

void FlightSystem::TurnControl(float turn) {
    yaw += Engine::Time::deltaTime() * turn * SpeedYaw;
}

void FlightSystem::SpeedUp(float delta) {
    if (!(delta >= 0.0f)) return;   // also refuses NaN
    // At delta 1 and a 0.02 second frame, a fifth of the gap closes: 10 becomes 20 when SpeedMax
    // is 60.
    MoveSpeed = Lerp(MoveSpeed, SpeedMax, delta * 10.0f * Engine::Time::deltaTime());
}

void FlightSystem::SpeedUp() {
    SpeedUp(1.0f);
}

void FlightSystem::AdjustSpeed(float newSens) {
    // Takes effect at once, even without a property service; only the storing is skipped then.
    Speed = newSens;
    if (_propertyService) _propertyService->Set(Key::Speed, newSens);
}
