/*
 * Picks the first enabled sky settings found in a world; later enabled ones are ignored.
 */
#include "platform/render/SkySettings.h"

#include "platform/runtime/World.h"

namespace Engine {

const SkySettings* SkySettings::Active(const World& world) {
    for (SkySettings* s : world.FindObjectsOfType<SkySettings>())
        if (s->enabled()) return s;
    return nullptr;
}

} // namespace Engine
