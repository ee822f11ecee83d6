#include "effects/FlashLight.h"

#include "platform/render/Light.h"
#include "platform/runtime/World.h"

#include <algorithm>

void FlashLight::Update() {
    auto* light = GetComponent<Engine::Light>();
    if (!light) return;
    // A light below 0 would darken what it shines on.
    light->intensity = std::max(0.0f, light->intensity - LightMult * Engine::Time::deltaTime());
}
