#pragma once
// Helpers that change the GUI matrix.

#include "platform/math/Vector2.h"

namespace Engine {

struct GUIUtility {
    // Turns what is drawn next by `angle` degrees about `pivot` (GUI pixels); positive angles turn
    // clockwise on screen, since GUI y points down.
    static void RotateAroundPivot(float angle, Vector2 pivot);
    static void ScaleAroundPivot(Vector2 scale, Vector2 pivot);
};

} // namespace Engine
