/*
 * Owns a node's components and answers typed queries about them, on the object itself, down its
 * subtree or up its parents. The downward queries share two visitors, whose callback returns false
 * to stop, so finding one and collecting all differ only in the callback. Adding a component goes
 * through Attach, which stores it before the World is told. Components marked as being destroyed
 * are passed over by the look-ups although they are still in the list.
 */
#pragma once
// A node of the world: a name, a tag, an active flag, a transform and an ordered list of components.

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject final : public Object {
public:
    // Use GameObject::Create or World::CreateGameObject.
    GameObject(World& world, std::string name);
    ~GameObject() override;

    // A new active object at the origin, under `parent` when given, in the current world.
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    World& world() const { return *_world; }
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    // Ownership passes to the object inside Attach, so the returned pointer is borrowed and must
    // not be deleted.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Depth-first, this object first, children in order; active objects only unless asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Calls the receiver `name` on every component of this object, in component order.
    void SendMessage(std::string_view name, const MessageArg& arg = {});

private:
    friend class World;
    friend class Transform;
    friend class Component;
    // These functions call the private visitors, hence the friendship.
    friend Component* ObjectLookup::Find(const GameObject&, ObjectLookup::Test);
    friend std::vector<Component*> ObjectLookup::FindAll(const GameObject&, ObjectLookup::Test);
    friend Component* ObjectLookup::FindInChildren(const GameObject&, ObjectLookup::Test, bool);
    friend std::vector<Component*> ObjectLookup::FindAllInChildren(const GameObject&, ObjectLookup::Test, bool);
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    // Calls visit(T*) on this object's components until it returns false; returns false when it
    // stopped early.
    template <class T, class Visit> bool VisitComponents(Visit&& visit) const;
    // The same, depth-first over this object and its children.
    template <class T, class Visit> bool VisitChildren(bool includeInactive, Visit&& visit) const;

    World* _world;
    std::string _name;
    Transform _transform;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    // VisitChildren reads this to prune branches. SetActive and OnParentChanged do not write it
    // themselves; they call World::RefreshActive.
    bool _activeInHierarchy = true;
    bool _persistent = false;
    // Once this is set, SetActive has no effect. It is separate from each component's own flag,
    // which the look-ups test.
    bool _destroying = false;
    // Kept in the order of attachment, which decides which match GetComponent returns. Being
    // declared last, it is destroyed first, so the name and transform still exist while component
    // destructors run.
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (!c->_destroying)
            if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components)
        if (!c->_destroying)
            if (auto* t = ComponentAs<T>(c.get())) found.push_back(t);
    return found;
}

// Iterates the live list directly, so `visit` must not add or remove components of this object.
template <class T, class Visit>
bool GameObject::VisitComponents(Visit&& visit) const {
    for (const auto& c : _components)
        if (!c->_destroying)
            if (auto* t = ComponentAs<T>(c.get()))
                if (!visit(t)) return false;
    return true;
}

// `visit` is handed down as the same callable rather than forwarded, so whatever it gathers
// carries across the whole tree. A false from any depth is passed up through each level and ends
// the walk.
template <class T, class Visit>
bool GameObject::VisitChildren(bool includeInactive, Visit&& visit) const {
    // Returns true, not false: the inactive branch is skipped but the walk goes on. With an
    // inactive first child and an active second one, the second is still searched.
    if (!includeInactive && !_activeInHierarchy) return true;
    if (!VisitComponents<T>(visit)) return false;
    for (Transform* child : _transform.children())
        if (!child->gameObject().VisitChildren<T>(includeInactive, visit)) return false;
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitChildren<T>(includeInactive, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitChildren<T>(includeInactive, [&](T* t) {
        found.push_back(t);
        return true;
    });
    return found;
}

// Starts at this object's own transform, so a match here wins over one on a parent. Active state
// is not considered, and null means the root was passed without a match.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

} // namespace Engine
