#pragma once
// The mission countdown: "LooseTime" takes a second off every second of game time, so pausing
// stops it. With a start of N the mission is lost N + 1 s after it starts: the two objects named
// are switched off and the game flow hears the time-out (the count shows 0, never -1). Any outcome
// stops it, so the result panel's seconds left stay as they were.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Engine {
class Text;
}

class Timers : public Engine::Component {
public:
    static inline Engine::Ref<Timers> instance;

    Engine::Ref<Engine::Text> Timess;
    int timess = 120;   // seconds left
    Engine::Ref<Engine::GameObject> plane1, plane2;

    void Start() override;
    void Update() override;
    // Counts down again after the mission's outcome was taken back (a continue).
    void Resume() { StartCoroutine(LooseTime(), "LooseTime"); }

private:
    Engine::Coroutine LooseTime();
};
