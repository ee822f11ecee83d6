#include "core/RetireDuplicate.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"

void RetireDuplicate(Engine::Component& duplicate, std::string_view what) {
    Engine::GameObject& object = duplicate.gameObject();
    Engine::Debug::Log(fmt::format("A second {} on '{}': destroying that object", what, object.name()));
    object.SetActive(false);
    Engine::Object::Destroy(&object);
}
