/*
 * Walks the transform hierarchy upwards to build a path and downwards from the roots to list
 * objects.
 */
#include "platform/runtime/ObjectPaths.h"

#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace Engine {

namespace {
void Collect(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : TransformOf(object).children()) Collect(child->gameObject(), out);
}
} // namespace

std::string PathOf(const GameObject& object) {
    std::string path = NameOf(object);
    // Each parent's name is put in front: from "btn_Play" the path grows to "Panel/btn_Play", then
    // "HUD/Panel/btn_Play".
    for (const Transform* t = TransformOf(object).parent(); t; t = t->parent()) path = NameOf(t->gameObject()) + "/" + path;
    return path;
}

std::vector<GameObject*> AllObjects(const World& world) {
    std::vector<GameObject*> out;
    for (GameObject* root : world.RootObjects()) Collect(*root, out);
    return out;
}

// Builds the full object list on each call, then filters it by exact name.
std::vector<GameObject*> ObjectsNamed(const World& world, std::string_view name) {
    std::vector<GameObject*> out;
    for (GameObject* g : AllObjects(world))
        if (NameOf(*g) == name) out.push_back(g);
    return out;
}

} // namespace Engine
