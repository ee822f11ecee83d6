#pragma once
// The base of every collider. A collider belongs to the nearest active Rigidbody on its object or up
// its hierarchy (becoming part of that body's shape), or, when there is none, is static scenery.
// Its shape follows its object's world pose and lossy scale. A trigger collider touches nothing
// physically and reports OnTriggerEnter instead of OnCollisionEnter.

#include "platform/runtime/Component.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsRecord;

class Collider : public Component {
public:
    // The shape as a backend needs it, in the collider's local frame, before scaling.
    struct Geometry {
        enum class Kind { Sphere, Box, Capsule, Mesh, HeightField };
        Kind kind = Kind::Sphere;
        Vector3 center;                          // offset from the object's origin
        Vector3 size;                            // box: full extents; height field: x and z extents
        float radius = 0.0f;                     // sphere, capsule
        float height = 0.0f;                     // capsule: end to end, caps included
        int direction = 1;                       // capsule axis: 0 x, 1 y, 2 z
        const std::vector<Vector3>* vertices = nullptr;   // mesh
        const std::vector<int>* triangles = nullptr;      // mesh: three vertex indices each
        const std::vector<float>* heights = nullptr;      // height field: rows × columns, row-major
        int columns = 0;                         // height field samples along x
        int rows = 0;                            // height field samples along z
    };

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);

    // The body this collider is part of, or none when it is static.
    Rigidbody* attachedRigidbody() const;

    // Whether IgnoreCollision was set for this pair.
    bool IsIgnoring(const Collider& other) const;

    // A world-space sphere around the whole shape at its object's current pose, for cheap tests
    // that rule a query out before it is made.
    struct BoundingSphere {
        Vector3 centre;
        float radius = 0.0f;
    };
    BoundingSphere boundingSphere() const;

    virtual Geometry geometry() const = 0;
    // Triangle meshes and height fields are scenery only: they never join a body.
    virtual bool CanJoinBody() const { return true; }

protected:
    // A subclass calls this after changing its shape.
    void ShapeChanged();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _physics = nullptr;
    PhysicsRecord* _record = nullptr;
    bool _joined = false;
    bool _isTrigger = false;
    std::vector<uint64_t> _ignoring;   // serials of the colliders IgnoreCollision paired with this one
};

} // namespace Engine
