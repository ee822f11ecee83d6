#pragma once
// Forces and torques in the engine's force modes, applied to a dynamic Bullet body.

#include "platform/math/Vector3.h"

#include <btBulletDynamicsCommon.h>

namespace Engine {

enum class ForceMode;

class BulletBodyMotion {
public:
    static void AddForce(btRigidBody& body, const Vector3& force, ForceMode mode, float mass);
    static void AddForceAtPosition(btRigidBody& body, const Vector3& force, const Vector3& position, ForceMode mode,
                                   float mass);
    // `step` is the fixed step an angular acceleration is spread over.
    static void AddTorque(btRigidBody& body, const Vector3& torque, ForceMode mode, float step);
};

} // namespace Engine
