/*
 * Gives the FlightView a single shake at start, fading linearly with distance.
 */
#include "effects/ShakeOnSpawn.h"

#include "flight/FlightView.h"
#include "platform/math/Mathf.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void ShakeOnSpawn::Start() {
    auto* view = Engine::Object::FindObjectOfType<FlightView>();
    if (!view || Radius <= 0.0f) return;
    const float d = Engine::Vector3::Distance(view->transform().position(), transform().position());
    // With the defaults, 25 units away gives 0.5 × 0.75 = 0.375.
    view->AddShake(Strength * Engine::Mathf::Clamp01(1.0f - d / Radius));
}
