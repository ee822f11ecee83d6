#pragma once
// Walking the whole world by name and path, for tools (the script driver, bots, dumps): a scan of
// every object, so not for gameplay code's per-frame use.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class World;

// "HUD/Panel/btn_Play": the names from the root down.
std::string PathOf(const GameObject& object);
// Every object, active or not: each root in creation order, depth-first, children in order.
std::vector<GameObject*> AllObjects(const World& world);
// The same, only those named `name`.
std::vector<GameObject*> ObjectsNamed(const World& world, std::string_view name);

} // namespace Engine
