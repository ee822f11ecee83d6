#pragma once
// The flight model shared by every aircraft, the player's jet and the enemy jets alike. It does not
// simulate aerodynamics: each fixed step it turns the physics body toward a desired attitude and sets
// its velocity along the nose. The attitude comes either from per-step roll, pitch and yaw increments
// (manual flight, set by the player's controls) or from a target point (autopilot, moved by the AI).
// Pilots drive it only through the operations and fields below, so a recorded stream of those calls
// replays a flight.
//
// Needs, on the same object: a Rigidbody. Finds, when present: the weapon controller (any
// IWeaponController) and the damage component (the component that receives "ApplyDamage").
// Needs the persistent PropertyManager to have started, for the stored speed.

#include "flight/IWeaponController.h"
#include "platform/runtime/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "services/property/IPropertyService.h"

#include <memory>

namespace Engine {
class Rigidbody;
}

class FlightSystem : public Engine::Component {
public:
    FlightSystem();

    float Speed = 50.0f;          // base speed, units/s; replaced at start by the stored speed
    float SpeedMax = 60.0f;       // what MoveSpeed approaches under full throttle
    float RotationSpeed = 50.0f;  // per second: how fast the body follows the desired attitude
    float SpeedPitch = 2.0f;      // degrees per step for a full pitch deflection
    float SpeedRoll = 3.0f;       // degrees per step for a full roll deflection
    float SpeedYaw = 1.0f;        // gain of TurnControl
    float DampingTarget = 10.0f;  // per second: how fast the smoothed target follows PositionTarget
    bool AutoPilot = false;
    float MoveSpeed = 10.0f;      // throttle speed added to Speed, units/s
    bool SimpleControl = false;   // manual flight pulls the Fixed* Euler axes back toward 1 degree
    bool FollowTarget = false;    // in autopilot: turn toward the target point at all
    Engine::Vector3 PositionTarget;   // world space, set by the AI
    // The aircraft's damage component, found at start as the first component of this object that
    // receives "ApplyDamage" (the combat layer's DamageManager: read it with As<DamageManager>()).
    Engine::Ref<Engine::Component> DamageManage;
    Engine::Ref<IWeaponController> WeaponControl;  // found at start
    Engine::Vector3 positionTarget;   // the smoothed target point
    Engine::Quaternion mainRot;       // desired attitude
    float roll = 0.0f;    // degrees per fixed step
    float pitch = 0.0f;   // degrees per fixed step
    float yaw = 0.0f;     // degrees per fixed step; decays toward 0 by itself
    Engine::Vector2 LimitAxisControl{2.0f, 1.0f};   // bound on |axis|: x for roll, y for pitch
    bool FixedX = false;
    bool FixedY = false;
    bool FixedZ = false;
    float Mess = 30.0f;           // mass given to the body at start, kg
    bool DirectVelocity = true;   // false: the velocity is damped toward the wanted one
    float DampingVelocity = 5.0f; // per second
    Engine::Ref<Engine::Slider> myslider;   // optional speed slider; its handler is "AdjustSpeed"

    // The stick, once per frame: x rolls (positive banks right), y pitches (positive noses down).
    void AxisControl(Engine::Vector2 axis);
    // The rudder: yaw += frame time · turn · SpeedYaw.
    void TurnControl(float turn);
    // Throttle; a negative (or not-a-number) delta changes nothing.
    void SpeedUp(float delta);
    void SpeedUp();
    // The speed slider's handler: the new base speed, stored as the player's choice.
    void AdjustSpeed(float newSens);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void ManualStep(Engine::Rigidbody& body, float dt);
    void AutoPilotStep(Engine::Rigidbody& body, float dt);

    std::shared_ptr<Services::Property::IPropertyService> _propertyService;
    Engine::Ref<Engine::Rigidbody> _body;
    bool _ready = false;   // start found a started PropertyManager and a body
};
