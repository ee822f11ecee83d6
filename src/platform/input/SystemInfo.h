#pragma once
// Which sensors the device has, as of the current frame's input snapshot.

namespace Engine {

struct SystemInfo {
    static bool supportsGyroscope();
    static bool supportsAccelerometer();
};

} // namespace Engine
