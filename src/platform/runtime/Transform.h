#pragma once
// Position, rotation and scale of a game object, relative to its parent, and the hierarchy.
// World-space values are computed on demand from the chain of parents.

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_gameObject; }

    // Local values (relative to the parent).
    const Vector3& localPosition() const { return _localPosition; }
    const Quaternion& localRotation() const { return _localRotation; }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& value);
    void SetLocalRotation(const Quaternion& value);
    void SetLocalScale(const Vector3& value);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees);

    // World values.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetForward(const Vector3& direction);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;

    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up);

    // Hierarchy.
    Transform* parent() const { return _parent; }
    Transform& root();
    // Moves this object under `newParent` (nullptr: to the root). With `worldPositionStays` the
    // world pose is kept; otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    Transform* Find(std::string_view childName) const;   // direct children; "a/b" walks a path
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;

    // Bumped by every change of this transform's local values or parent; systems that mirror
    // poses (physics, rendering) compare it with what they saw last.
    uint32_t changeCount() const { return _changeCount; }
    // Bumped by every change of any transform; lets such a system skip its per-object comparisons
    // while nothing at all has moved.
    static uint64_t anyChangeCount() { return s_anyChangeCount; }

private:
    friend class GameObject;
    friend class World;
    void Touch() {
        ++_changeCount;
        ++s_anyChangeCount;
    }
    void DetachChild(Transform* child);

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition = Vector3::zero;
    Quaternion _localRotation = Quaternion::identity;
    Vector3 _localScale = Vector3::one;
    uint32_t _changeCount = 0;
    inline static uint64_t s_anyChangeCount = 0;
};

} // namespace Engine
