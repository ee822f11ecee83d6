#pragma once
// Weak handles to engine objects. A Ref reads as empty once its object has been destroyed, so
// gameplay code can hold other objects and components without ever dangling.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Engine {

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct Liveness {
    bool alive = true;
};

class GameObject;

// The liveness token of an object. GameObject's comes from a function of its own, so a Ref to a game
// object can be made where its class is only declared.
template <class T>
std::shared_ptr<const Liveness> LivenessOf(const T* object) {
    return object->LivenessToken();
}
std::shared_ptr<const Liveness> LivenessOf(const GameObject* object);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object), _liveness(object ? LivenessOf(object) : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return (_liveness && _liveness->alive) ? _object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void Reset() {
        _object = nullptr;
        _liveness.reset();
    }

    // Downcast: empty when the object is not a U.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* _object = nullptr;
    std::shared_ptr<const Liveness> _liveness;
};

} // namespace Engine
