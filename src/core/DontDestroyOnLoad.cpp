#include "core/DontDestroyOnLoad.h"

#include "core/RetireDuplicate.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"

void DontDestroyOnLoad::Awake() {
    Engine::Debug::Log("Dont destroy : " + gameObject().name());
    if (created) {
        RetireDuplicate(*this, "keep-alive object");
        return;
    }
    Engine::Object::DontDestroyOnLoad(&gameObject());
    created = true;
}
