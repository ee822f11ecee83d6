#pragma once
// Scene queries and global settings of the current world's physics.

#include "platform/math/Mathf.h"
#include "platform/physics/RaycastHit.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Engine {

class Collider;

class Physics {
public:
    // Whether a ray from `origin` along `direction` meets a collider (triggers too) within
    // `maxDistance`; with `hit`, the nearest one is described there. A zero direction meets nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                        float maxDistance = Mathf::Infinity);

    // Whether a ray as Raycast takes it could meet `collider`: false only when it surely cannot. A
    // test against the collider's bounding sphere that queries nothing, for skipping a cast that
    // could only meet other things.
    static bool RayMayMeet(const Vector3& origin, const Vector3& direction, float maxDistance, const Collider& collider);

    // Every collider touching or inside the sphere, triggers included, whatever its layer: one entry
    // per collider, so an object with two colliders in the sphere appears twice.
    static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius);

    // Stops (or, with false, restores) contacts between the two colliders; both must exist.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);

    // (0, -9.81, 0) until set.
    static Vector3 gravity();
    static void SetGravity(const Vector3& value);
};

} // namespace Engine
