#include "platform/runtime/ObjectTemplate.h"

#include "platform/runtime/GameObject.h"

namespace Engine {

void ObjectTemplate::Build(GameObject& root) const {
    if (root.tag() != _tag) root.SetTag(_tag);
    if (_recipe) _recipe(root);
}

} // namespace Engine
