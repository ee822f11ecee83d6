#pragma once
// A staged reveal of ten interface elements: every `TimeToAnimate` seconds of game time it enables
// the animation component and then the audio component of `UI[i]` and moves on to the next. After
// the tenth it ends; a shorter list ends after its last element, and an eleventh is never touched.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <vector>

class PlayAnimatins : public Engine::Component {
public:
    static constexpr int kSteps = 10;

    std::vector<Engine::Ref<Engine::GameObject>> UI;
    float TimeToAnimate = 2.0f;   // seconds
    int i = 0;

    void Start() override;

private:
    Engine::Coroutine Reveal();
};
