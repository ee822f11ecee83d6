#pragma once
// The base of the persistent singletons: components that exist once per run and survive scene loads.
// The first T to wake becomes the instance and its (root) scene object is kept across loads; any T
// that wakes while that instance is alive destroys its own scene object. An instance whose object
// has been destroyed reads as absent, and the next T to wake takes its place.
//
// Registration happens in Awake, so every instance of a scene is known before any Start runs.
// Derived classes put their own wake-up work in AwakeInstance, which only the instance runs.

#include "core/RetireDuplicate.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

template <class T>
class DontDestroyBehaviour : public Engine::Component {
public:
    // Never creates one; empty until a T has woken, and again once its object is destroyed.
    static T* Instance() { return _instance.get(); }

    void Awake() final {
        if (_instance) {
            RetireDuplicate(*this, "persistent singleton");
            return;
        }
        _instance = static_cast<T*>(this);
        Engine::Object::DontDestroyOnLoad(&gameObject());
        AwakeInstance();
    }

protected:
    virtual void AwakeInstance() {}

private:
    inline static Engine::Ref<T> _instance;
};
