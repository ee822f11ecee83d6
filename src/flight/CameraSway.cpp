/*
 * Every physics step places the camera relative to the rest pose stored in Awake, so position
 * offsets do not pile up. The offsets come from how far the parent moved and turned since the
 * previous step, plus a small circling motion. Each step ends by saving the parent's pose for the
 * next comparison.
 */
#include "flight/CameraSway.h"

#include "platform/runtime/GameObjectAccess.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

using Engine::Quaternion;
using Engine::Vector3;

void CameraSway::Awake() {
    positionTemp = transform().localPosition();
    rotationTemp = transform().localRotation();
}

void CameraSway::FixedUpdate() {
    Engine::Transform* parent = transform().parent();
    if (!parent) return;
    const float dt = Engine::Time::deltaTime();
    const float s = SwaySensitivity;
    // The phase uses last step's rate, in radians.
    const float phase = Engine::Time::time() * parentMagnitude;
    const float c = Engine::Mathf::Cos(phase);
    const float sn = Engine::Mathf::Sin(phase);

    parentPositionMagnitude = Vector3::ClampMagnitude(parent->position() - parentPositionTemp, 1.0f);
    parentRotationMagnitude = parent->localEulerAngles() - parentRotationTemp.eulerAngles();
    if (auto* body = Engine::ComponentOf<Engine::Rigidbody>(parent->gameObject()))
        parentMagnitude = 0.05f * body->velocity().magnitude();

    // With dt 0.02 and sensitivity 10, the circle's radius is 0.004 units, while y takes 0.2 of
    // the parent's vertical movement.
    transform().SetLocalPosition(positionTemp + Vector3(c * dt * s * dt, parentPositionMagnitude.y * s * dt, sn * dt * s * dt));
    const Vector3 rest = rotationTemp.eulerAngles();
    const Quaternion lean = Quaternion::Euler(rest.x + parentRotationMagnitude.x + dt * c, rest.y + parentRotationMagnitude.y,
                                              rest.z + parentRotationMagnitude.z + dt * sn);
    transform().SetLocalRotation(Quaternion::Lerp(transform().localRotation(), lean, dt * s));

    // Saved last: done earlier, the differences above would come out as zero.
    parentPositionTemp = parent->position();
    parentRotationTemp = parent->localRotation();
}
