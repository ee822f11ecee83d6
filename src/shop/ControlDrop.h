#pragma once
// The playing half of an on-screen control's layout: placed where the control is used, it puts the
// control at its stored place (ControlPosition) when it starts and again every frame, so the control
// cannot drift from it. A control never dragged keeps its scene position.

#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"
#include "shop/ControlPosition.h"

#include <array>
#include <optional>

// What the layout screen's Reset reaches in play, whatever the family.
class ControlDropBase : public Engine::Component {
public:
    // Puts the control back where the scene had it (its stored place has just been cleared).
    virtual void RestoreScenePosition() = 0;
};

template <class Family>
class ControlDrop : public ControlDropBase {
public:
    Engine::Ref<Engine::GameObject> control;
    std::array<float, 3> ButtonPosition{};

    void GetKey() {
        static const ControlPosition position(Family::name, Family::number);
        position.Apply(control ? &Engine::TransformOf(*control) : nullptr, ButtonPosition);
    }

    void Start() override {
        if (control) _scenePosition = Engine::TransformOf(*control).position();
        GetKey();
    }
    void Update() override { GetKey(); }

    void RestoreScenePosition() override {
        if (control && _scenePosition) Engine::TransformOf(*control).SetPosition(*_scenePosition);
    }

private:
    std::optional<Engine::Vector3> _scenePosition;
};
