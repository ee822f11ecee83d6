#pragma once
// The minimap kit: the list of live markers the HUD draws, and taking an object off the map (a
// destroyed enemy). Destroying an object takes its markers with it.

#include <vector>

namespace Engine {

class GameObject;
class MinimapMarker;

struct Minimap {
    // Enabled markers on active objects of the current world that have not been removed, in the
    // order they were created.
    static std::vector<MinimapMarker*> Markers();
    // Removes the markers of `object` and of its children: they leave the list at once and are
    // destroyed at the end of the frame. An object without one is fine. Returns how many went.
    static int RemoveMarker(GameObject* object);
};

} // namespace Engine
