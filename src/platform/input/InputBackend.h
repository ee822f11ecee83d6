#pragma once
// The boundary between the input module and a device layer (SDL on the desktop, a script in
// headless runs and tests). A backend reports what happened since its last poll as an ordered list
// of events, plus the current value of everything continuous; the module turns that into one
// consistent snapshot per frame.

#include "platform/input/InputBindings.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/PointerEvents.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {

struct InputEvent {
    enum class Kind {
        KeyDown, KeyUp,                     // `key`
        TouchDown, TouchMove, TouchUp, TouchCancel,   // `id` is the finger, `position` in pixels
        MouseDown, MouseUp,                 // `id` is the button: 0 left, 1 right, 2 middle
        ControlDown, ControlUp              // a button of the on-screen controls, by `name`
    };
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int id = 0;
    Vector2 position;
    std::string name;
};

// Device coordinates for the motion sensors: a phone held upright in portrait has +X to its right,
// +Y to its top and +Z out of the screen towards the player; values in g (9.81 m/s²).
struct DeviceState {
    bool touchScreen = false;             // fingers can touch the screen (a phone, a tablet, a touch display)
    bool accelerometerPresent = false;
    Vector3 acceleration;                 // g, gravity included: lying face up reads (0, 0, -1)
    bool gyroscopePresent = false;
    Vector3 gravity;                      // g, the gravity part of the acceleration, length about 1
    Quaternion attitude;                  // the device's orientation in space
    Vector3 rotationRate;                 // radians per second about the device axes
    Vector2 pointer;                      // pixels from the bottom-left corner
    std::map<std::string, float, std::less<>> axes;          // device axes ("Horizontal" from a stick)
    std::map<std::string, float, std::less<>> controlAxes;   // the on-screen controls ("Mouse X")
    // The last key and pad button pressed as they are on the device, before any binding, and how
    // many presses there have been: what a rebinding screen listens to.
    KeyCode lastKeyDown = KeyCode::None;
    uint32_t keyDowns = 0;
    GamepadButton lastPadDown = GamepadButton::None;
    uint32_t padDowns = 0;
};

struct InputPoll {
    std::vector<InputEvent> events;   // in the order they happened
    DeviceState state;
    std::vector<UiPointerEvent> uiPointers;   // those the UI was given during the poll (a recording's)
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Called first thing in every frame with the frame's unscaled time (seconds since start).
    virtual void Poll(double unscaledTime, InputPoll& poll) = 0;
    // Gameplay switched the gyroscope on or off (a real device then starts or stops the sensor).
    virtual void SetGyroscopeEnabled(bool /*enabled*/) {}
};

} // namespace Engine
