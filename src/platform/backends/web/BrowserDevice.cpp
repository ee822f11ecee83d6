/*
 * Passes wake-lock changes and vibration requests on to optional page hooks; `_awake` holds the
 * state last sent, so an unchanged wish makes no call.
 */
#include "platform/backends/web/BrowserDevice.h"

#include "platform/runtime/Application.h"

#include <emscripten.h>

namespace Engine {

void BrowserDevice::Serve(ApplicationServices& application) {
    if (application.screenAwakeRequested() != _awake) {
        _awake = application.screenAwakeRequested();
        EM_ASM({
            if (Module.contrailKeepAwake) Module.contrailKeepAwake($0 !== 0);
        }, _awake ? 1 : 0);
    }
    // Seconds become whole milliseconds, rounded to nearest: 0.0126 gives 13.
    for (float seconds : application.TakeVibrations())
        EM_ASM({
            if (Module.contrailVibrate) Module.contrailVibrate($0);
        }, static_cast<int>(seconds * 1000.0f + 0.5f));
}

} // namespace Engine
