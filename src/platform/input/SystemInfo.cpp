/*
 * Reads the sensor flags from the current InputModule's device record at the moment of the call;
 * while there is no module, each query answers false.
 */
#include "platform/input/SystemInfo.h"

#include "platform/input/InputModule.h"

namespace Engine {

bool SystemInfo::supportsGyroscope() {
    InputModule* m = InputModule::Current();
    return m && m->device().gyroscopePresent;
}

bool SystemInfo::supportsTouch() {
    InputModule* m = InputModule::Current();
    return m && m->device().touchScreen;
}

bool SystemInfo::supportsAccelerometer() {
    InputModule* m = InputModule::Current();
    return m && m->device().accelerometerPresent;
}

} // namespace Engine
