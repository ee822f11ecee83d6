#pragma once
// The base of the UI controls the player operates. A control reacts only while it is interactable,
// enabled and on an active object. It takes the press of a pointer that goes down on it, so a drag
// of something around it cancels its click (see UiSystem), and it knows whether it is held down.

#include "platform/runtime/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/runtime/Ref.h"

namespace Engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;   // what the control looks like; optional

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return _pressed && IsInteractable(); }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnDisable() override { _pressed = false; }

private:
    bool _pressed = false;
};

} // namespace Engine
