#pragma once
// Ray and sphere queries against a Bullet world whose objects carry BulletObject records.

#include "platform/math/Vector3.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace Engine {

class Collider;
struct RaycastHit;

class BulletQueries {
public:
    static bool Raycast(btCollisionWorld& world, const Vector3& origin, const Vector3& direction, float maxDistance,
                        RaycastHit* hit);
    static std::vector<Collider*> OverlapSphere(btCollisionWorld& world, const Vector3& centre, float radius);
};

} // namespace Engine
