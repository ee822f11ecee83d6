#pragma once
// What a collision callback receives: the other collider of the pair that started touching, and where.

#include "platform/math/Vector3.h"

#include <vector>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;                       // world space, midway between the two surfaces
    Vector3 normal;                      // unit, pointing from the other collider toward this one
    float separation = 0.0f;             // negative while the surfaces overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Valid for the duration of the callback only; hold a Ref to keep any of these.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    GameObject* gameObject = nullptr;    // the object carrying it
    Rigidbody* rigidbody = nullptr;      // its body, none for static scenery
    Transform* transform = nullptr;      // the body's transform, or the collider's when static
    Vector3 relativeVelocity;            // other's velocity minus this one's, just before the step
    std::vector<ContactPoint> contacts;
};

} // namespace Engine
