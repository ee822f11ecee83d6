/*
 * Gives each object its serial and liveness token, and forwards the static helpers to the current
 * World; without one they do nothing or return null or an empty list.
 */
#include "platform/runtime/Object.h"

#include "platform/runtime/World.h"

#include <atomic>

namespace Engine {

namespace {
// Atomic, so objects constructed on different threads still get distinct serials.
std::atomic<uint64_t> g_nextSerial{1};
}

Object::Object() : _serial(g_nextSerial.fetch_add(1)), _liveness(std::make_shared<Liveness>()) {}

// Handles share the token and may outlive the object, so clearing the flag here makes them read as
// empty instead of reaching freed memory.
Object::~Object() { _liveness->alive = false; }

void Object::Destroy(Object* object, float delay) {
    if (World* w = World::Current()) w->Destroy(object, delay);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (World* w = World::Current()) w->DontDestroyOnLoad(object);
}

GameObject* Object::Instantiate(const ObjectTemplate& recipe, const Vector3& position, const Quaternion& rotation) {
    World* w = World::Current();
    return w ? w->Instantiate(recipe, position, rotation) : nullptr;
}

GameObject* Object::Instantiate(const ObjectTemplate& recipe) {
    return Instantiate(recipe, Vector3::zero, Quaternion::identity);
}

GameObject* Object::FindWithTag(std::string_view tag) {
    World* w = World::Current();
    return w ? w->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> Object::FindGameObjectsWithTag(std::string_view tag) {
    World* w = World::Current();
    return w ? w->FindGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}

GameObject* Object::Find(std::string_view name) {
    World* w = World::Current();
    return w ? w->Find(name) : nullptr;
}

} // namespace Engine
