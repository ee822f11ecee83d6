#pragma once
// A slight sway for a camera mounted on a moving parent (a cockpit camera on the jet): it bobs with
// the parent's vertical motion, leans with the parent's turns, and circles a little faster the faster
// the parent flies. Does nothing on an object without a parent.

#include "platform/runtime/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class CameraSway : public Engine::Component {
public:
    float SwaySensitivity = 10.0f;
    float parentMagnitude = 0.0f;              // sway rate: 0.05 times the parent's speed
    Engine::Vector3 positionTemp;              // rest local position
    Engine::Quaternion rotationTemp;           // rest local rotation
    Engine::Vector3 parentPositionMagnitude;   // the parent's movement over the last step, at most 1 long
    Engine::Vector3 parentPositionTemp;        // the parent's last world position
    Engine::Vector3 parentRotationMagnitude;   // change of the parent's local Euler angles, degrees
    Engine::Quaternion parentRotationTemp;     // the parent's last local rotation

protected:
    void Awake() override;
    void FixedUpdate() override;
};
