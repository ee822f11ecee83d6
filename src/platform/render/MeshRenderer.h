#pragma once
// Draws a mesh at its object's transform, tinted by `color` (multiplied with the vertex colours).

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <memory>

namespace Engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh_, const Color& color_ = Color::white) : mesh(std::move(mesh_)) {
        color = color_;
    }

    std::shared_ptr<Mesh> mesh;
};

} // namespace Engine
