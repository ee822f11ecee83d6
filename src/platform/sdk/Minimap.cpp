/*
 * Lists the markers to draw and takes an object's markers off the map. The two work together
 * through the marker's _removed flag: a destroyed component lasts until the end of the frame, and
 * the flag hides it until then.
 */
#include "platform/sdk/Minimap.h"

#include "platform/runtime/GameObjectAccess.h"
#include "platform/sdk/MinimapMarker.h"
#include "platform/runtime/World.h"

namespace Engine {

std::vector<MinimapMarker*> Minimap::Markers() {
    std::vector<MinimapMarker*> live;
    World* world = World::Current();
    if (!world) return live;
    for (MinimapMarker* m : world->FindObjectsOfType<MinimapMarker>())
        if (m->enabled() && !m->_removed) live.push_back(m);
    return live;
}

int Minimap::RemoveMarker(GameObject* object) {
    if (!object || !IsAlive(*object)) return 0;
    int removed = 0;
    for (MinimapMarker* m : ComponentsInChildrenOf<MinimapMarker>(*object, /*includeInactive=*/true)) {
        // A second call in the same frame finds the flag set, destroys nothing again and returns
        // 0.
        if (m->_removed) continue;
        m->_removed = true;
        Object::Destroy(m);
        ++removed;
    }
    return removed;
}

} // namespace Engine
