/*
 * Applies the template's tag to the root, then runs its recipe, if any.
 */
#include "platform/runtime/ObjectTemplate.h"

#include "platform/runtime/GameObjectAccess.h"

namespace Engine {

void ObjectTemplate::Build(GameObject& root) const {
    if (TagOf(root) != _tag) SetTag(root, _tag);
    if (_recipe) _recipe(root);
}

} // namespace Engine
