/*
 * A sphere-shaped collider whose setters store the value as given and then call ShapeChanged, so a
 * joined collider reaches the simulation at once; geometry() builds a fresh description from the
 * current fields.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value) { _center = value; ShapeChanged(); }
    float radius() const { return _radius; }   // scaled by the largest axis of the lossy scale
    void SetRadius(float value) { _radius = value; ShapeChanged(); }

    Geometry geometry() const override {
        Geometry g;
        g.kind = Geometry::Kind::Sphere;
        g.center = _center;
        g.radius = _radius;
        return g;
    }

private:
    Vector3 _center;
    float _radius = 0.5f;
};

} // namespace Engine
