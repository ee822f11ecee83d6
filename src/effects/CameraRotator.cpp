#include "effects/CameraRotator.h"

#include "platform/input/TouchControls.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void CameraRotator::Update() {
    const float axis = Engine::TouchControls::GetAxis("Mouse X");
    if (axis != 0.0f) {
        // The rotation's x term is 0 for an object that only turns about its vertical axis.
        yaw += axis * speedTouch + transform().rotation().x * Engine::Time::deltaTime();
        transform().SetRotation(Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    } else {
        transform().Rotate(Engine::Vector3::up, speedRotator * Engine::Time::deltaTime());
    }
}
