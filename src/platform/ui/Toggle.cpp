/*
 * Sends clicks and both setters through Apply, which ignores an unchanged state and updates the
 * graphic before it calls the handlers.
 */
#include "platform/ui/Toggle.h"

namespace Engine {

void Toggle::Apply(bool value, bool notify) {
    if (value == _isOn) return;
    _isOn = value;
    if (Graphic* g = graphic.get()) g->SetEnabled(_isOn);
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOn(bool value) { Apply(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Apply(value, false); }

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

} // namespace Engine
