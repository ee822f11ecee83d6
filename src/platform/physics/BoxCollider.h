/*
 * Describes a box by centre and size, and builds a fresh Geometry from them on each geometry()
 * call.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    const Vector3& center() const { return _center; }
    // Stored before the call, so anything ShapeChanged reads back is already the new centre.
    void SetCenter(const Vector3& value) { _center = value; ShapeChanged(); }
    const Vector3& size() const { return _size; }   // full extents, before the lossy scale
    void SetSize(const Vector3& value) { _size = value; ShapeChanged(); }

    Geometry geometry() const override {
        Geometry g;
        g.kind = Geometry::Kind::Box;
        g.center = _center;
        g.size = _size;
        return g;
    }

private:
    Vector3 _center;
    Vector3 _size = Vector3::one;
};

} // namespace Engine
