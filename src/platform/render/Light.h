#pragma once
// A light, as plain state for the renderer. Directional lights shine along the object's forward axis;
// point lights from its position out to `range` world units. Switching the component off turns it off.

#include "platform/math/Color.h"
#include "platform/runtime/Component.h"

namespace Engine {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;
};

} // namespace Engine
