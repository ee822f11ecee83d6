#pragma once
// The 3D picture behind the splash screen and the main menu: an airfield among hills in the evening
// light, clouds, and the camera that looks at it. Jets shown over it are the caller's.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Transform.h"

#include <memory>

namespace Engine {
class Camera;
class World;
class GameObject;
} // namespace Engine

namespace MenuBackdrop {

// Builds the scenery and a camera tagged "MainCamera" at the given pose; returns the camera.
Engine::Camera* Build(Engine::World& world, const Engine::Vector3& cameraPosition, const Engine::Quaternion& cameraRotation);

// A mesh object at a pose (local to `parent` when given).
Engine::GameObject* Prop(Engine::World& world, const char* name, std::shared_ptr<Engine::Mesh> mesh,
                         const Engine::Vector3& position, const Engine::Quaternion& rotation,
                         Engine::Transform* parent = nullptr);

} // namespace MenuBackdrop
