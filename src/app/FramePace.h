#pragma once
// How often a real-time run draws, from what the game is doing: at the full rate (the frame cap, or
// every animation frame in a browser) while the player flies; at a low rate in the menus, under the
// result panels and for a moment after each touch, key or click; and only now and then while the
// game stands still (the pause panel, time stopped, the window or page in the background), when
// nothing on the screen changes by itself. A phone's battery lasts longer for it. At the still rate
// the platform wakes the loop at once when an input arrives (NoteInput), so a tap on the pause
// panel answers as soon as at the low rate.

#include <cstdint>

namespace Engine {
class World;
}

class FramePace {
public:
    enum class Rate : uint8_t { Full, Low, Still };
    static constexpr double kLowFrame = 1.0 / 20.0;     // seconds between frames at the low rate
    static constexpr double kStillFrame = 1.0 / 2.0;    // and while the game stands still
    static constexpr double kInputLinger = 0.5;         // seconds of the low rate after an input

    // After each frame: the rate for the frames that follow.
    Rate Next(const Engine::World& world);
    // An input arrived between frames (the platform saw it before the game's next poll).
    void NoteInput(double unscaledTime) { _lastInput = unscaledTime; }

private:
    double _lastInput = -1e9;   // unscaled time of the last frame with a touch, key or button
};
