#pragma once
// The gyroscope as gameplay sees it: a handle that is switched on before it reports. While it is
// off, or when the device has none, it reads zero vectors and the identity attitude. Values come
// from the frame's input snapshot, in the device coordinates of DeviceState (InputBackend.h).

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

class InputModule;

class Gyroscope {
public:
    bool enabled() const { return _enabled; }
    // Switching on a device without a gyroscope leaves it off.
    void SetEnabled(bool value);

    Vector3 gravity() const;            // g
    Vector3 userAcceleration() const;   // g: the acceleration without gravity
    Quaternion attitude() const;
    Vector3 rotationRate() const;       // radians per second

private:
    friend class InputModule;
    bool Reporting() const;

    InputModule* _module = nullptr;
    bool _enabled = false;
};

} // namespace Engine
