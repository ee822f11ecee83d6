/*
 * Reads a marker's position and heading from its object's transform on each call, so nothing is
 * cached.
 */
#include "platform/sdk/MinimapMarker.h"

#include "platform/runtime/Transform.h"

namespace Engine {

Vector3 MinimapMarker::position() const { return transform().position(); }

float MinimapMarker::heading() const {
    if (!rotateWithObject) return 0.0f;
    return transform().eulerAngles().y;
}

} // namespace Engine
