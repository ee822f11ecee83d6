/*
 * Gates the frame's sensor snapshot behind a switch, which gameplay must turn on through
 * SetEnabled before the readings pass.
 */
#include "platform/input/Gyroscope.h"

#include "platform/input/InputModule.h"

namespace Engine {

void Gyroscope::SetEnabled(bool value) {
    if (!_module) return;
    const bool on = value && _module->device().gyroscopePresent;
    // Only a real change gets past here to the backend.
    if (on == _enabled) return;
    _enabled = on;
    _module->backend().SetGyroscopeEnabled(on);
}

// Presence is checked again at each read, since the sensor can disappear while the switch stays
// on.
bool Gyroscope::Reporting() const { return _module && _enabled && _module->device().gyroscopePresent; }

Vector3 Gyroscope::gravity() const { return Reporting() ? _module->device().gravity : Vector3::zero; }
Vector3 Gyroscope::userAcceleration() const {
    return Reporting() ? _module->device().acceleration - _module->device().gravity : Vector3::zero;
}
Quaternion Gyroscope::attitude() const { return Reporting() ? _module->device().attitude : Quaternion::identity; }
Vector3 Gyroscope::rotationRate() const { return Reporting() ? _module->device().rotationRate : Vector3::zero; }

} // namespace Engine
