#pragma once
// What gameplay reads of the devices, for the current frame: touches, keys, the pointer, mouse
// buttons, the accelerometer and the gyroscope. Everything comes from the snapshot the current
// world's InputModule latched at the start of the frame; a world without one reads as a device
// with nothing pressed and no sensors.

#include "platform/input/Gyroscope.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector3.h"

#include <string_view>

namespace Engine {

struct Input {
    static int touchCount();
    // The i-th finger on the screen, in the order they went down; a default touch (with a
    // warning) for an index out of range.
    static Touch GetTouch(int index);

    static Vector3 acceleration();   // g, device coordinates, gravity included
    static Gyroscope& gyro();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);   // only in the frame the key went down
    static bool GetKeyUp(KeyCode key);     // only in the frame it was released
    static bool anyKey();
    static bool anyKeyDown();

    // Pixels from the bottom-left corner; z is always 0.
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);   // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // "Horizontal" and "Vertical", in -1..1, from the arrow/WASD keys and a stick.
    static float GetAxis(std::string_view name);
};

} // namespace Engine
