#pragma once
// A behaviour attached to a game object. Lifecycle hooks are virtual functions a component
// overrides when it needs them; the world calls them at the moments the runtime contract names.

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
    Transform& transform() const;
    const std::string& name() const;   // the object's name
    std::string typeName() const;      // the class, as the compiler names it ("Engine::Button")
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Lifecycle, in the order the world calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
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

    struct Receiver {
        std::string name;
        std::function<bool(const MessageArg&)> call;
    };
    template <class A>
    static const std::decay_t<A>* ArgAs(const MessageArg& arg, std::decay_t<A>& scratch);

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroying = false;
    uint32_t _slot = 0;       // index in the world's update list
    uint32_t _typeSlot = 0;   // index in the world's list of components of this type
    std::unique_ptr<std::vector<Receiver>> _receivers;
};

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
