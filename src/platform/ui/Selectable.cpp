/*
 * Tracks whether a control is held; a press counts only while interactable.
 */
#include "platform/ui/Selectable.h"

namespace Engine {

void Selectable::OnPointerDown(PointerEventData&) { _pressed = IsInteractable(); }
void Selectable::OnPointerUp(PointerEventData&) { _pressed = false; }

} // namespace Engine
