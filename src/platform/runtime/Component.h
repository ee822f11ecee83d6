#pragma once
// A behaviour attached to a game object. Lifecycle hooks are virtual functions a component
// overrides when it needs them; the world calls them at the moments the runtime contract names.
// A component reaches its siblings, children and parents through the look-ups below, and other
// objects it holds through GameObjectAccess.h, so its code needs GameObject.h only when it builds
// objects or walks their component lists.

#include "platform/runtime/ComponentCast.h"
#include "platform/runtime/ComponentPool.h"
#include "platform/runtime/Coroutine.h"
#include "platform/runtime/Object.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Collider;
struct Collision;
class Transform;

// The value carried by a named message or a widget event.
using MessageArg = std::any;
// The value as text: numbers as the shortest decimal that reads back ("5", "0.25"), booleans as
// true/false, text as it is; empty for no value, "?" for a type it does not know.
std::string MessageArgText(const MessageArg& arg);

class Component : public Object {
public:
    Component();
    ~Component() override;

    // Components come from the component pool (see ComponentPool.h).
    static void* operator new(std::size_t size) { return ComponentPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ComponentPool::Release(block, size); }

    GameObject& gameObject() const { return *_gameObject; }
    World& world() const;   // the world the object lives in
    Transform& transform() const;
    const std::string& name() const;   // the object's name
    std::string typeName() const;      // the class, as the compiler names it ("Engine::Button")
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    // The number of this component's concrete class (ComponentCast.h), once it is attached.
    uint32_t classNumber() const { return _classNumber; }

    // The look-ups of GameObject, on this component's object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    // GameObject::AddComponent, on this component's object.
    template <class T, class... Args> T* AddComponent(Args&&... args);

    // Lifecycle, in the order the world calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The four per-frame hooks are called on every live component each frame. The versions here do
    // nothing but note that the class has no such hook, and the world stops calling it: a fight
    // with thousands of components then walks only those that have something to do.
    // So an override never calls these base versions: that would switch its own hook off.
    virtual void FixedUpdate() { _idleHooks |= kIdleFixedUpdate; }
    virtual void Update() { _idleHooks |= kIdleUpdate; }
    virtual void LateUpdate() { _idleHooks |= kIdleLateUpdate; }
    virtual void OnGUI() { _idleHooks |= kIdleOnGUI; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTransformParentChanged() {}

    // Timed sequences owned by this component.
    CoroutineHandle StartCoroutine(Coroutine routine, std::string name = {});
    void StopCoroutine(std::string_view name);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Named receivers: the targets of SendMessage and of widget handlers bound by name.
    bool HasReceiver(std::string_view name) const;
    // Calls the receiver; false when there is none (or the argument does not fit it).
    bool InvokeReceiver(std::string_view name, const MessageArg& arg = {});
    void SendMessage(std::string_view name, const MessageArg& arg = {}) const;

protected:
    // Declares `name` as a receiver calling `method`, with no argument or with one.
    template <class C>
    void Receive(std::string name, void (C::*method)());
    template <class C, class A>
    void Receive(std::string name, void (C::*method)(A));

private:
    friend class World;
    friend class GameObject;

    // The out-of-line halves of the look-ups: `isA` is IsComponentOf<T>.
    using ComponentTest = bool (*)(const Component*);
    Component* FindComponent(ComponentTest isA) const;
    Component* FindComponentInChildren(ComponentTest isA, bool includeInactive) const;
    std::vector<Component*> FindComponentsInChildren(ComponentTest isA, bool includeInactive) const;
    Component* FindComponentInParent(ComponentTest isA) const;
    void AttachToObject(std::unique_ptr<Component> component) const;

    struct Receiver {
        std::string name;
        std::function<bool(const MessageArg&)> call;
    };
    template <class A>
    static const std::decay_t<A>* ArgAs(const MessageArg& arg, std::decay_t<A>& scratch);

    // Bits of the per-frame hooks this component's class leaves to the versions above.
    static constexpr uint8_t kIdleFixedUpdate = 1 << 0;
    static constexpr uint8_t kIdleUpdate = 1 << 1;
    static constexpr uint8_t kIdleLateUpdate = 1 << 2;
    static constexpr uint8_t kIdleOnGUI = 1 << 3;

    GameObject* _gameObject = nullptr;
    uint8_t _idleHooks = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroying = false;
    uint32_t _slot = 0;       // index in the world's update list
    uint32_t _typeSlot = 0;   // index in the world's list of components of this type
    uint32_t _classNumber = UINT32_MAX;   // see ComponentCast.h; set when attached
    std::unique_ptr<std::vector<Receiver>> _receivers;
};

// Whether `c` is a T. Whether a numbered class is a T is learnt once, from the first instance asked
// about, and kept in a small table per T (per thread, so worlds on different threads never share
// one). A dynamic_cast costs a walk of the class tree with a string comparison at each step; the
// table costs an index.
template <class T>
bool IsComponentOf(const Component* c) {
    const uint32_t number = c->classNumber();
    if (number == ComponentClasses::kUnnumbered) return dynamic_cast<const T*>(c) != nullptr;
    thread_local std::vector<int8_t> known;   // 0: not asked yet, 1: a T, 2: not a T
    if (number >= known.size()) known.resize(number + 1, 0);
    int8_t& answer = known[number];
    if (answer == 0) answer = dynamic_cast<const T*>(c) ? 1 : 2;
    return answer == 1;
}

// `c` as a T, once IsComponentOf<T> has said it is one.
template <class T>
T* ComponentCastKnown(Component* c) {
    if constexpr (requires(Component* p) { static_cast<T*>(p); })
        return static_cast<T*>(c);   // a plain base: no run-time walk needed
    else
        return dynamic_cast<T*>(c);   // an interface beside Component, or a virtual base
}

template <class T>
T* ComponentAs(Component* c) {
    return IsComponentOf<T>(c) ? ComponentCastKnown<T>(c) : nullptr;
}

template <class T> T* Component::GetComponent() const {
    Component* found = FindComponent(&IsComponentOf<T>);
    return found ? ComponentCastKnown<T>(found) : nullptr;
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    Component* found = FindComponentInChildren(&IsComponentOf<T>, includeInactive);
    return found ? ComponentCastKnown<T>(found) : nullptr;
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    for (Component* c : FindComponentsInChildren(&IsComponentOf<T>, includeInactive))
        found.push_back(ComponentCastKnown<T>(c));
    return found;
}
template <class T> T* Component::GetComponentInParent() const {
    Component* found = FindComponentInParent(&IsComponentOf<T>);
    return found ? ComponentCastKnown<T>(found) : nullptr;
}

template <class T, class... Args> T* Component::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachToObject(std::move(component));
    return raw;
}

template <class A>
const std::decay_t<A>* Component::ArgAs(const MessageArg& arg, std::decay_t<A>& scratch) {
    using V = std::decay_t<A>;
    if (const V* exact = std::any_cast<V>(&arg)) return exact;
    if constexpr (std::is_arithmetic_v<V>) {
        if (auto p = std::any_cast<int>(&arg)) return &(scratch = static_cast<V>(*p));
        if (auto p = std::any_cast<float>(&arg)) return &(scratch = static_cast<V>(*p));
        if (auto p = std::any_cast<double>(&arg)) return &(scratch = static_cast<V>(*p));
        if (auto p = std::any_cast<bool>(&arg)) return &(scratch = static_cast<V>(*p));
    }
    return nullptr;
}

template <class C>
void Component::Receive(std::string name, void (C::*method)()) {
    if (!_receivers) _receivers = std::make_unique<std::vector<Receiver>>();
    _receivers->push_back({std::move(name), [this, method](const MessageArg&) {
                               (static_cast<C*>(this)->*method)();
                               return true;
                           }});
}

template <class C, class A>
void Component::Receive(std::string name, void (C::*method)(A)) {
    if (!_receivers) _receivers = std::make_unique<std::vector<Receiver>>();
    _receivers->push_back({std::move(name), [this, method](const MessageArg& arg) {
                               std::decay_t<A> scratch{};
                               const auto* value = ArgAs<A>(arg, scratch);
                               if (!value) return false;
                               (static_cast<C*>(this)->*method)(*value);
                               return true;
                           }});
}

} // namespace Engine
