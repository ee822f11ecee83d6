/*
 * Passes clicks and direct presses to onClick while IsInteractable holds.
 */
#include "platform/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

} // namespace Engine
