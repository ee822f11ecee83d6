#pragma once
// Drawing order for a row of renderers standing at a point of a 2D layout: the lower the point, the
// later it draws.

#include "platform/math/Vector2.h"

#include <vector>

namespace Engine {
class Renderer;
}

class Utils {
public:
    Utils() = delete;

    // Renderer k (from 0) gets k + round((13 − target.y) × 100), in single precision, halves to even.
    static void SetOrders(const std::vector<Engine::Renderer*>& renderers, Engine::Vector2 target);
};
