/*
 * Describes a capsule by centre, radius, height and axis, from which geometry() builds a fresh
 * Geometry on each call.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
public:
    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value) { _center = value; ShapeChanged(); }
    float radius() const { return _radius; }
    void SetRadius(float value) { _radius = value; ShapeChanged(); }
    float height() const { return _height; }   // end to end, caps included; never below 2·radius
    void SetHeight(float value) { _height = value; ShapeChanged(); }
    int direction() const { return _direction; }   // 0 x, 1 y, 2 z
    // Out-of-range values fall back to y: 3 or -1 is stored as 1, while 0 and 2 pass through.
    void SetDirection(int value) { _direction = value < 0 || value > 2 ? 1 : value; ShapeChanged(); }

    Geometry geometry() const override {
        Geometry g;
        g.kind = Geometry::Kind::Capsule;
        g.center = _center;
        g.radius = _radius;
        g.height = _height;
        g.direction = _direction;
        return g;
    }

private:
    Vector3 _center;
    // With these defaults each cap takes 0.5 of the 2.0 height, leaving a straight part 1.0 long.
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace Engine
