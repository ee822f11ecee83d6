#pragma once
// Marks an object for the minimap: which icon stands for it, in what colour and size, and whether
// the icon turns with the object's heading. The HUD draws every live marker (see Minimap).

#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/math/Vector3.h"

#include <string>

namespace Engine {

class MinimapMarker : public Component {
public:
    std::string icon = "dot";       // the id of the icon texture
    Color color = Color::white;
    float size = 8.0f;              // pixels on the minimap
    bool rotateWithObject = false;  // turn the icon with the object's heading

    Vector3 position() const;
    // The object's heading about the vertical axis, degrees clockwise from +Z seen from above, in
    // [0, 360); 0 for an icon that does not rotate.
    float heading() const;
    // Removed from the minimap (Minimap::RemoveMarker); the component goes at the end of the frame.
    bool removed() const { return _removed; }

private:
    friend struct Minimap;
    bool _removed = false;
};

} // namespace Engine
