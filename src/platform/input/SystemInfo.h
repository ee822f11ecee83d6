#pragma once
// Which sensors the device has, as of the current frame's input snapshot.

namespace Engine {

struct SystemInfo {
    static bool supportsGyroscope();
    static bool supportsAccelerometer();
    static bool supportsTouch();   // the screen is a touch screen
};

} // namespace Engine
