/*
 * Switches the renderer off at start; without one, nothing happens.
 */
#include "combat/Spawner.h"

#include "platform/render/Renderer.h"

void Spawner::Start() {
    if (auto* renderer = GetComponent<Engine::Renderer>()) renderer->SetEnabled(false);
}
