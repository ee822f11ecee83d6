#pragma once
// The look of the sky for the world around it: the renderer paints its sky gradient, its ambient
// light and its distance fog from the first enabled SkySettings on an active object, or from its
// own defaults when there is none. Scenes that switch between surroundings put one on each, so the
// sky follows whichever is active.

#include "platform/math/Color.h"
#include "platform/runtime/Component.h"

namespace Engine {

class SkySettings : public Component {
public:
    Color zenith{0.2f, 0.4f, 0.78f};
    Color horizon{0.7f, 0.8f, 0.9f};   // also the fog's colour
    Color below{0.5f, 0.56f, 0.6f};    // under the horizon, past the edge of the ground
    // Fog thickness as a multiple of the renderer's own (about 90 % at the camera's far plane).
    float fogDensity = 1.0f;

    // The settings in force in `world`, or nullptr for the renderer's defaults.
    static const SkySettings* Active(const class World& world);
};

} // namespace Engine
