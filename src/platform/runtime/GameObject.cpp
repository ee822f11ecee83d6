/*
 * Applies changes to an object's tag, active flag and component list, and backs the free functions
 * that let other code do the same without the class definition. Each such change is stored in the
 * object first and then passed to its World, so the World's handler already sees the new state.
 * The look-ups at the end run on the header's visitors, with a function pointer as the type test.
 */
#include "platform/runtime/GameObject.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name)
    : _world(&world), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World* w = World::Current();
    return w ? w->CreateGameObject(std::move(name), parent) : nullptr;
}

// The old tag is saved before the overwrite because the World is given both: the old one as an
// argument, the new one through the object. Setting the same tag again notifies nobody.
void GameObject::SetTag(std::string tag) {
    if (tag == _tag) return;
    std::string old = std::move(_tag);
    _tag = std::move(tag);
    _world->OnTagChanged(*this, old);
}

void GameObject::SetActive(bool value) {
    if (value == _activeSelf || _destroying) return;
    _activeSelf = value;
    _world->RefreshActive(*this);
}

// The raw pointer is taken first because the move empties `component`. It stays valid when the
// vector grows, since only the owning pointers move.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    _components.push_back(std::move(component));
    _world->Attach(*this, raw);
}

// Active state is refreshed before any component hears of the new parent. The receivers are
// gathered from the whole subtree before the first call, so a callback that adds components or
// moves children does not disturb the walk.
void GameObject::OnParentChanged() {
    _world->RefreshActive(*this);
    std::vector<Component*> all;
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
        for (auto& c : g._components)
            if (c->_awoken && !c->_destroying) all.push_back(c.get());
        for (Transform* child : g._transform.children()) collect(child->gameObject());
    };
    collect(*this);
    for (Component* c : all) c->OnTransformParentChanged();
}

void GameObject::SendMessage(std::string_view name, const MessageArg& arg) {
    // Receivers may add components: walk by index over the list as it was.
    const size_t count = _components.size();
    // With three components, a receiver that adds a fourth leaves `count` at 3, so the new one
    // misses this message. The second bound covers a list that shrank meanwhile.
    for (size_t i = 0; i < count && i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (!c->_destroying) c->InvokeReceiver(name, arg);
    }
}

Transform& TransformOf(GameObject& object) { return object.transform(); }
const Transform& TransformOf(const GameObject& object) { return object.transform(); }
const std::string& NameOf(const GameObject& object) { return object.name(); }
const std::string& TagOf(const GameObject& object) { return object.tag(); }
bool HasTag(const GameObject& object, std::string_view tag) { return object.CompareTag(tag); }
void SetTag(GameObject& object, std::string tag) { object.SetTag(std::move(tag)); }
bool IsAlive(const GameObject& object) { return object.IsAlive(); }

bool IsActiveSelf(const GameObject& object) { return object.activeSelf(); }
bool IsActiveInHierarchy(const GameObject& object) { return object.activeInHierarchy(); }
void SetActive(GameObject& object, bool on) { object.SetActive(on); }
void SetActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* g = object.get()) g->SetActive(on);
}

void SendMessageTo(GameObject& object, std::string_view name, const MessageArg& arg) { object.SendMessage(name, arg); }

std::shared_ptr<const Liveness> LivenessOf(const GameObject* object) { return object->LivenessToken(); }

// The cast selects the Object* overload; without it this function would call itself forever.
void Object::Destroy(GameObject* object, float delay) { Destroy(static_cast<Object*>(object), delay); }

namespace ObjectLookup {

// Returning false from the visitor ends the walk, so the first match in component order wins.
Component* Find(const GameObject& object, Test isA) {
    Component* found = nullptr;
    object.VisitComponents<Component>([&](Component* c) {
        if (!isA(c)) return true;
        found = c;
        return false;
    });
    return found;
}

std::vector<Component*> FindAll(const GameObject& object, Test isA) {
    std::vector<Component*> found;
    object.VisitComponents<Component>([&](Component* c) {
        if (isA(c)) found.push_back(c);
        return true;
    });
    return found;
}

Component* FindInChildren(const GameObject& object, Test isA, bool includeInactive) {
    Component* found = nullptr;
    object.VisitChildren<Component>(includeInactive, [&](Component* c) {
        if (!isA(c)) return true;
        found = c;
        return false;
    });
    return found;
}

std::vector<Component*> FindAllInChildren(const GameObject& object, Test isA, bool includeInactive) {
    std::vector<Component*> found;
    object.VisitChildren<Component>(includeInactive, [&](Component* c) {
        if (isA(c)) found.push_back(c);
        return true;
    });
    return found;
}

}  // namespace ObjectLookup

} // namespace Engine
