#pragma once
// The nearest surface a ray met.

#include "platform/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;                       // world space
    Vector3 normal;                      // unit surface normal at the point
    float distance = 0.0f;               // from the ray's origin, in world units
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;      // the collider's body, none for static scenery
    Transform* transform = nullptr;      // the body's transform, or the collider's when static
};

} // namespace Engine
