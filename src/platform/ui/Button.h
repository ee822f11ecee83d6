#pragma once
// A push button. A click (pointer down and up on the button) calls the onClick handlers, in the
// order they were added: functions, or component receivers bound by name
// (`button->onClick.AddHandler(menu, "btn_Play")`).

#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // What a click does: calls the handlers when the button is interactable.
    void Press();
    void OnPointerClick(PointerEventData& event) override;
};

} // namespace Engine
