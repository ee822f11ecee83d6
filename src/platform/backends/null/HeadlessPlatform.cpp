/*
 * Installs scripted input, a display model that renders no cameras and recording audio into a
 * world; the returned pointers are borrowed, and null where the world already has another backend.
 */
#include "platform/backends/null/HeadlessPlatform.h"

#include "platform/runtime/Presentation.h"
#include "platform/backends/null/NullAudio.h"
#include "platform/backends/scripted/ScriptedInput.h"

namespace Engine {

HeadlessPlatform HeadlessPlatform::Install(World& world, int screenWidth, int screenHeight) {
    HeadlessPlatform platform;
    platform.input = ScriptedInput::Install(world);
    Presentation::Install(world, screenWidth, screenHeight, /*rendersCameras=*/false);
    platform.audio = NullAudio::Install(world);
    return platform;
}

} // namespace Engine
