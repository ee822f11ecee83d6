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

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    _components.push_back(std::move(component));
    _world->Attach(*this, raw);
}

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
    for (size_t i = 0; i < count && i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (!c->_destroying) c->InvokeReceiver(name, arg);
    }
}

} // namespace Engine
