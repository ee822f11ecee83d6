/*
 * Logs, deactivates and then destroys the duplicate's whole scene object, so the components
 * sitting beside it go too.
 */
#include "core/RetireDuplicate.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"

void RetireDuplicate(Engine::Component& duplicate, std::string_view what) {
    Engine::GameObject& object = duplicate.gameObject();
    Engine::Debug::Log(fmt::format("A second {} on '{}': destroying that object", what, Engine::NameOf(object)));
    Engine::SetActive(object, false);
    Engine::Object::Destroy(&object);
}
