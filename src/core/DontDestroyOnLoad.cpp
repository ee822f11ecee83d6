/*
 * Keeps the first object to wake and retires later ones, even after the kept one is gone, since
 * nothing here clears the flag.
 */
#include "core/DontDestroyOnLoad.h"

#include "core/RetireDuplicate.h"
#include "platform/runtime/Debug.h"

void DontDestroyOnLoad::Awake() {
    Engine::Debug::Log("Dont destroy : " + name());
    if (created) {
        RetireDuplicate(*this, "keep-alive object");
        return;
    }
    Engine::Object::DontDestroyOnLoad(&gameObject());
    created = true;
}
