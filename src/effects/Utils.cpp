#include "effects/Utils.h"

#include "platform/render/Renderer.h"

#include <cmath>

void Utils::SetOrders(const std::vector<Engine::Renderer*>& renderers, Engine::Vector2 target) {
    const float scaled = (13.0f - target.y) * 100.0f;
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const int base = static_cast<int>(std::nearbyint(scaled));
    for (size_t k = 0; k < renderers.size(); ++k)
        if (renderers[k]) renderers[k]->sortingOrder = static_cast<int>(k) + base;
}
