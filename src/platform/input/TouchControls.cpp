/*
 * Passes each query, by control name, to the current InputModule. While there is no module the
 * axis reads 0 and the buttons read as not pressed, so callers need not check first.
 */
#include "platform/input/TouchControls.h"

#include "platform/input/InputModule.h"

namespace Engine {

float TouchControls::GetAxis(std::string_view name) {
    InputModule* m = InputModule::Current();
    return m ? m->ControlAxis(name) : 0.0f;
}

bool TouchControls::GetButton(std::string_view name) {
    InputModule* m = InputModule::Current();
    return m && m->ControlButton(name);
}

bool TouchControls::GetButtonDown(std::string_view name) {
    InputModule* m = InputModule::Current();
    return m && m->ControlButtonDown(name);
}

bool TouchControls::GetButtonUp(std::string_view name) {
    InputModule* m = InputModule::Current();
    return m && m->ControlButtonUp(name);
}

} // namespace Engine
