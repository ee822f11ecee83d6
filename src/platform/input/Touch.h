#pragma once
// One finger on the screen, as a frame sees it.

#include "platform/math/Vector2.h"

namespace Engine {

enum class TouchPhase {
    Began,        // the finger went down this frame
    Moved,        // it moved since the last frame
    Stationary,   // it is down and did not move
    Ended,        // it was lifted this frame (its last frame in the list)
    Canceled      // the system took it away (a call, a gesture); also its last frame
};

struct Touch {
    int fingerId = 0;                // stable while the finger stays down
    Vector2 position;                // pixels from the bottom-left corner of the screen, y up
    Vector2 deltaPosition;           // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;                // 2 for the second quick tap at the same spot, and so on
};

} // namespace Engine
