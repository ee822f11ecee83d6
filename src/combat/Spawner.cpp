/*
 * Disables the renderer on its own object; without one, Start changes nothing.
 */
#include "combat/Spawner.h"

#include "platform/GameObject.h"
#include "platform/Renderer.h"

void Spawner::Start() {
    if (auto* renderer = GetComponent<Engine::Renderer>()) renderer->SetEnabled(false);
}
