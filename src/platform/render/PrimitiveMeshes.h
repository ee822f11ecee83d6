#pragma once
// Procedural meshes for the shapes scenes are built from. Every shape is centred on the origin;
// round shapes stand along +Y. Normals point outward and faces wind clockwise seen from outside.

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace Engine {

class PrimitiveMeshes {
public:
    // Flat-shaded box of the given full size.
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::one, const Color& color = Color::white);
    // UV sphere: `segments` around the equator (at least 3), `rings` from pole to pole (at least 2).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 12,
                                        const Color& color = Color::white);
    // Capped cylinder from y = -height/2 to +height/2.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                          const Color& color = Color::white);
    // Cone with its base at y = -height/2 and its tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24,
                                      const Color& color = Color::white);
};

} // namespace Engine
