/*
 * Keeps a pose relative to the parent and derives world values by walking up the parents, so
 * moving a parent moves its children without touching them. World setters convert their value into
 * the parent's space and store it through the local setters, which bump the change counters.
 * SetParent relinks the hierarchy and can re-express the old world pose under the new parent.
 */
#include "platform/runtime/Transform.h"

#include "platform/runtime/GameObject.h"

#include <algorithm>

namespace Engine {

void Transform::SetLocalPosition(const Vector3& value) {
    _localPosition = value;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& value) {
    // Repeated turns multiply quaternions and rounding slowly changes their length; normalizing
    // here keeps the stored rotation a unit one.
    _localRotation = Quaternion::Normalize(value);
    Touch();
}
void Transform::SetLocalScale(const Vector3& value) {
    _localScale = value;
    Touch();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

Vector3 Transform::position() const {
    // The position lies in the parent's space, so this object's own rotation and scale play no
    // part in it.
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis: a scale of 3 under a parent's 2 gives 6. The skew that a rotated
    // child gets under an unevenly scaled parent cannot be expressed this way.
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
    // Solves parent * local = value for local, hence the inverse on the left.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

void Transform::SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction, Vector3::up)); }

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
    Vector3 p = _localRotation * Vector3::Scale(point, _localScale) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // Undoes the chain from the root downwards, then this transform's own move, turn and scale in
    // the reverse order of TransformPoint. With position x 1, scale x 2 and no rotation, x 5
    // becomes (5 - 1) / 2 = 2. An axis scaled to zero gives 0.
    const Vector3 p = _parent ? _parent->InverseTransformPoint(point) : point;
    const Vector3 unrotated = Quaternion::Inverse(_localRotation) * (p - _localPosition);
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, _localScale.x), safeDiv(unrotated.y, _localScale.y), safeDiv(unrotated.z, _localScale.z)};
}

// Directions are only rotated: neither position nor scale affects them, so their length stays.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // With the target at this very position there is no direction to face, so the rotation is left
    // alone.
    if (direction.sqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;   // no cycles
    // The world pose must be read before the links change, since it is computed through the old
    // parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    if (_parent) _parent->DetachChild(this);
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // The world scale is divided by the new parent's: 6 under a parent of 2 becomes 3. Where
        // the parent's axis is zero, the world value itself is stored.
        const Vector3 parentScale = _parent ? _parent->lossyScale() : Vector3::one;
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        _localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    Touch();
    // Runs last, once the links and the pose are settled, because it may act on both.
    _gameObject->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    return (index >= 0 && index < childCount()) ? _children[static_cast<size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // When the rest of the path is not below this child, the search goes on with later
        // siblings of the same name.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Starts at this transform, so an object counts as its own child; SetParent's cycle check builds
// on that.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::DetachChild(Transform* child) {
    // Keeps the order of the remaining children. The child's own parent pointer is left for the
    // caller to change.
    _children.erase(std::remove(_children.begin(), _children.end(), child), _children.end());
}

} // namespace Engine
