#pragma once
// The base of per-scene singletons: one T per scene. The first T to wake becomes the instance; a T
// that wakes while that instance is alive destroys its own scene object. The instance goes with its
// scene, so the first T of the next scene that has one takes over.
//
// Derived classes put their own wake-up work in AwakeInstance, which only the instance runs.

#include "core/RetireDuplicate.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

template <class T>
class SingletonBehaviour : public Engine::Component {
public:
    static T* Instance() { return _instance.get(); }

    void Awake() final {
        if (_instance) {
            RetireDuplicate(*this, "scene singleton");
            return;
        }
        _instance = static_cast<T*>(this);
        AwakeInstance();
    }

protected:
    virtual void AwakeInstance() {}

private:
    inline static Engine::Ref<T> _instance;
};
