#pragma once
// Makes a UI element breathe (a gentle scale pulse) in step with the Animation on its object: the
// pulse follows the animation's time, so it stops where it is when the animation is switched off.

#include "platform/runtime/Component.h"

class PulseWithAnimation : public Engine::Component {
public:
    float amplitude = 0.06f;   // fraction of the element's size

    void LateUpdate() override;
};
