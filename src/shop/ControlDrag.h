#pragma once
// The editing half of an on-screen control's layout: placed on the layout screen, it follows the
// pointer while the player drags its object and stores where the control now is (ControlPosition);
// when it starts and every frame it puts the control at its stored place.
//
// A family (`Fire`, `Movement`, ...) is a struct naming the control and its number in the store:
//   struct MovementFamily { static constexpr std::string_view name = "Movement"; static constexpr int number = 7; };

#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/PointerEvents.h"
#include "shop/ControlPosition.h"

#include <array>
#include <optional>

// What the layout screen's Reset reaches in every control, whatever its family.
class ControlDragBase : public Engine::Component, public Engine::IDragHandler {
public:
    // Clears the stored place and puts the dragged object and the control back where the scene had them.
    virtual void ResetLayout() = 0;
};

template <class Family>
class ControlDrag : public ControlDragBase {
public:
    Engine::Ref<Engine::GameObject> control;
    std::array<float, 3> ButtonPosition{};

    // The pointer's position comes with the event: the engine's device snapshot is the frame's, and
    // a drag is delivered while the frame's input is still being read, so it would lag one move.
    void OnDrag(Engine::PointerEventData& event) override {
        transform().SetPosition({event.position.x, event.position.y, 0.0f});
        if (Engine::GameObject* target = control.get()) Position().Store(Engine::TransformOf(*target), ButtonPosition);
    }
    void SetKey() { Position().Apply(control ? &Engine::TransformOf(*control) : nullptr, ButtonPosition); }

    void Start() override {
        _ownScenePosition = transform().position();
        if (control) _controlScenePosition = Engine::TransformOf(*control).position();
        SetKey();
    }
    void Update() override { SetKey(); }

    void ResetLayout() override {
        Position().Clear();
        ButtonPosition = {};
        if (_ownScenePosition) transform().SetPosition(*_ownScenePosition);
        if (control && _controlScenePosition) Engine::TransformOf(*control).SetPosition(*_controlScenePosition);
    }

    static const ControlPosition& Position() {
        static const ControlPosition position(Family::name, Family::number);
        return position;
    }

private:
    std::optional<Engine::Vector3> _ownScenePosition;
    std::optional<Engine::Vector3> _controlScenePosition;
};
