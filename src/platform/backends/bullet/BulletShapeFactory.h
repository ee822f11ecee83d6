#pragma once
// Builds the Bullet shape of one collider at a given lossy scale.

#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace Engine {

class BulletShapeFactory {
public:
    struct Part {
        std::unique_ptr<btCollisionShape> shape;   // null when the geometry is empty
        btVector3 offset{0, 0, 0};                 // shape origin in the collider's frame, scale applied
    };

    // Triangle and height data the shape points into are added to `keepAlive`.
    static Part Build(const Collider::Geometry& geometry, const Vector3& lossyScale,
                      std::vector<std::shared_ptr<void>>& keepAlive);

    // Half the smallest extent of the shape's bounding box: the sphere continuous detection sweeps.
    static float InnerRadius(const btCollisionShape& shape);
};

} // namespace Engine
