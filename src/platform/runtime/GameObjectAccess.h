#pragma once
// What code does with a game object it holds but that is not its own (a panel to show, a target to
// aim at, a projectile just made), declared without GameObject's definition: code that only shows,
// hides, places or queries other objects includes this instead of GameObject.h and does not rebuild
// when the class changes. A component reaches its own object through the members of Component.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

Transform& TransformOf(GameObject& object);
const Transform& TransformOf(const GameObject& object);
const std::string& NameOf(const GameObject& object);
const std::string& TagOf(const GameObject& object);
bool HasTag(const GameObject& object, std::string_view tag);
void SetTag(GameObject& object, std::string tag);
// Object::IsAlive: false once the object has been destroyed.
bool IsAlive(const GameObject& object);

bool IsActiveSelf(const GameObject& object);
bool IsActiveInHierarchy(const GameObject& object);
void SetActive(GameObject& object, bool on);
// Shows or hides the object a reference names, if it is still there.
void SetActive(const Ref<GameObject>& object, bool on);

// GameObject::SendMessage: every receiver `name` on the object's components, in component order.
void SendMessageTo(GameObject& object, std::string_view name, const MessageArg& arg = {});

// The look-ups of GameObject, on `object`.
template <class T> T* ComponentOf(const GameObject& object);
template <class T> std::vector<T*> ComponentsOf(const GameObject& object);
template <class T> T* ComponentInChildrenOf(const GameObject& object, bool includeInactive = false);
template <class T> std::vector<T*> ComponentsInChildrenOf(const GameObject& object, bool includeInactive = false);

// The out-of-line halves of the look-ups: `isA` is IsComponentOf<T>.
namespace ObjectLookup {
using Test = bool (*)(const Component*);
Component* Find(const GameObject& object, Test isA);
std::vector<Component*> FindAll(const GameObject& object, Test isA);
Component* FindInChildren(const GameObject& object, Test isA, bool includeInactive);
std::vector<Component*> FindAllInChildren(const GameObject& object, Test isA, bool includeInactive);

template <class T>
std::vector<T*> Cast(const std::vector<Component*>& found) {
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(ComponentCastKnown<T>(c));
    return out;
}
}  // namespace ObjectLookup

template <class T> T* ComponentOf(const GameObject& object) {
    Component* found = ObjectLookup::Find(object, &IsComponentOf<T>);
    return found ? ComponentCastKnown<T>(found) : nullptr;
}
template <class T> std::vector<T*> ComponentsOf(const GameObject& object) {
    return ObjectLookup::Cast<T>(ObjectLookup::FindAll(object, &IsComponentOf<T>));
}
template <class T> T* ComponentInChildrenOf(const GameObject& object, bool includeInactive) {
    Component* found = ObjectLookup::FindInChildren(object, &IsComponentOf<T>, includeInactive);
    return found ? ComponentCastKnown<T>(found) : nullptr;
}
template <class T> std::vector<T*> ComponentsInChildrenOf(const GameObject& object, bool includeInactive) {
    return ObjectLookup::Cast<T>(ObjectLookup::FindAllInChildren(object, &IsComponentOf<T>, includeInactive));
}

}  // namespace Engine
