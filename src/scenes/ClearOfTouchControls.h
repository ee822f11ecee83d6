#pragma once
// Moves a piece of screen-space UI out of the way of the on-screen stick and fire button while they
// show (on a touch screen), and back where it was on a screen without them.

#include "platform/math/Vector2.h"
#include "platform/runtime/Component.h"

class ClearOfTouchControls : public Engine::Component {
public:
    Engine::Vector2 offset;   // canvas pixels added to the anchored position on a touch screen

    void Start() override;
    void Update() override;

private:
    Engine::Vector2 _home;
    bool _moved = false;
};
