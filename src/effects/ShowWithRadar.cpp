/*
 * Copies the radar's visibility to the Image component, not to the object, so LateUpdate keeps
 * running and can show it again.
 */
#include "effects/ShowWithRadar.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"

void ShowWithRadar::LateUpdate() {
    const RadarSystem* radar = Radar.get();
    const bool shown = radar && radar->Show && radar->enabled() && radar->gameObject().activeInHierarchy();
    if (auto* image = GetComponent<Engine::Image>(); image && image->enabled() != shown) image->SetEnabled(shown);
}
