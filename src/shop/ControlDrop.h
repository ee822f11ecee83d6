#pragma once
// The playing half of an on-screen control's layout: placed where the control is used, it puts the
// control at its stored place (ControlPosition) when it starts and again every frame, so the control
// cannot drift from it. A control never dragged keeps its scene position.

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "shop/ControlPosition.h"

#include <array>

template <class Family>
class ControlDrop : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> control;
    std::array<float, 3> ButtonPosition{};

    void GetKey() {
        static const ControlPosition position(Family::name, Family::number);
        position.Apply(control ? &control->transform() : nullptr, ButtonPosition);
    }

    void Start() override { GetKey(); }
    void Update() override { GetKey(); }
};
