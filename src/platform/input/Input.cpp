/*
 * Static access to the current input module for gameplay code. Each call looks the module up again
 * and keeps no pointer to it, so a change of module takes effect at once. With no module, queries
 * answer as an idle device would: zero, false or a default value.
 */
#include "platform/input/Input.h"

#include "platform/runtime/Debug.h"
#include "platform/input/InputModule.h"

namespace Engine {

int Input::touchCount() {
    InputModule* m = InputModule::Current();
    return m ? static_cast<int>(m->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    InputModule* m = InputModule::Current();
    // Valid indices run from 0 to touchCount() - 1; with two touches, index 2 logs a warning and
    // yields a default Touch. The negative check must precede the cast to size_t below.
    if (!m || index < 0 || index >= static_cast<int>(m->touches().size())) {
        Debug::LogWarning(fmt::format("Input::GetTouch({}): there are only {} touches", index, touchCount()));
        return Touch{};
    }
    return m->touches()[static_cast<size_t>(index)];
}

Vector3 Input::acceleration() {
    InputModule* m = InputModule::Current();
    return m && m->device().accelerometerPresent ? m->device().acceleration : Vector3::zero;
}

Gyroscope& Input::gyro() {
    // Static so the returned reference stays valid; having no module, its SetEnabled returns
    // without effect.
    static Gyroscope none;   // no input module: a gyroscope that stays off
    InputModule* m = InputModule::Current();
    return m ? m->gyro() : none;
}

bool Input::GetKey(KeyCode key) {
    InputModule* m = InputModule::Current();
    return m && m->Key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    InputModule* m = InputModule::Current();
    return m && m->KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    InputModule* m = InputModule::Current();
    return m && m->KeyUp(key);
}
bool Input::anyKey() {
    InputModule* m = InputModule::Current();
    return m && m->AnyKey();
}
bool Input::anyKeyDown() {
    InputModule* m = InputModule::Current();
    return m && m->AnyKeyDown();
}

Vector3 Input::mousePosition() {
    InputModule* m = InputModule::Current();
    if (!m) return Vector3::zero;
    // The pointer is two-dimensional, so z is 0.
    return {m->device().pointer.x, m->device().pointer.y, 0.0f};
}
bool Input::GetMouseButton(int button) {
    InputModule* m = InputModule::Current();
    return m && m->MouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    InputModule* m = InputModule::Current();
    return m && m->MouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    InputModule* m = InputModule::Current();
    return m && m->MouseButtonUp(button);
}

float Input::GetAxis(std::string_view name) {
    InputModule* m = InputModule::Current();
    return m ? m->Axis(name) : 0.0f;
}

} // namespace Engine
