/*
 * Builds the pie outline by listing sweep angles, then pushing each direction from the centre out
 * to the rectangle's edge.
 */
#include "platform/ui/ImageGeometry.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::vector<Vector2> ImageGeometry::RadialFan(float amount, bool clockwise) {
    amount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
    if (amount <= 0.0f) return {};
    const float sweep = amount * 360.0f;
    // Angles from the top, clockwise, in the square [-1, 1]²: corners fall on 45, 135, 225, 315, so
    // stepping through them keeps the edges straight.
    std::vector<float> angles{0.0f};
    for (float a = 15.0f; a < sweep; a += 15.0f) angles.push_back(a);
    // Each corner is a multiple of 15 too, so it arrives twice; sorting puts the pair together for
    // unique to drop one.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (corner < sweep) angles.push_back(corner);
    angles.push_back(sweep);
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());

    std::vector<Vector2> fan{{0.5f, 0.5f}};
    for (float a : angles) {
        const float r = a * Mathf::Deg2Rad;
        float dx = std::sin(r), dy = std::cos(r);
        if (!clockwise) dx = -dx;
        // The larger component becomes 1: at 45 degrees both are about 0.707, giving the corner
        // (1, 1).
        const float scale = 1.0f / std::max(std::abs(dx), std::abs(dy));
        fan.push_back({0.5f + 0.5f * dx * scale, 0.5f + 0.5f * dy * scale});
    }
    return fan;
}

} // namespace Engine
