#pragma once
// The shape a Radial360-filled image shows, for renderers: a fan of points in the image's
// rectangle as fractions of it (0..1 from its bottom-left corner, like Image::VisibleFraction).

#include "platform/math/Vector2.h"

#include <vector>

namespace Engine {

class ImageGeometry {
public:
    // The pie cut of a radial fill of `amount` (0..1) of a full turn (by angle, not by area), sweeping from the top centre clockwise (or
    // counter-clockwise), following the rectangle's edges: the centre first, then the boundary in
    // sweep order. Empty when nothing shows.
    static std::vector<Vector2> RadialFan(float amount, bool clockwise);
};

} // namespace Engine
