#pragma once
// An on/off switch: a click flips it and calls onValueChanged with the new state. When set, `graphic`
// (the check mark) is shown only while the toggle is on.

#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& event) override;

private:
    void Apply(bool value, bool notify);
    bool _isOn = true;
};

} // namespace Engine
