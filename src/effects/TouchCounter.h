#pragma once
// A double tap switches `Button` on (state 4, the object active) and, with `latch`, a second double
// tap switches it off again (state 2). Two touches form a double tap when both end within half a
// second of game time of the first one's end. Without `latch` the switch falls back to off in the
// next frame by itself, so `Button` shows for one frame. `TouchCount`, `TapCount` and `OnoFF`, where
// set, read out the touches on the screen, the taps counted and the state.

#include "platform/input/Touch.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Text.h"

class TouchCounter : public Engine::Component {
public:
    static constexpr int kOff = 2;
    static constexpr int kOn = 4;
    static constexpr float kTapWindow = 0.5f;   // seconds

    Engine::Ref<Engine::Text> TouchCount, TapCount, OnoFF;
    Engine::Ref<Engine::GameObject> Button;
    int tapCount = 0;
    int OnOffButton = kOff;
    bool latch = false;
    // Counts only taps on the open view: one that ends over a UI graphic or the on-screen controls
    // (the fire button pressed twice) is not a tap on the screen.
    bool openViewOnly = false;

    void Update() override;
    void LateUpdate() override;

private:
    void Switch(int state);
    bool Counts(const Engine::Touch& touch) const;
    Engine::Coroutine ForgetTap();
};
