/*
 * Turns raw key, mouse, finger, pad and sensor reports into queued events and a running device
 * state, which TakePoll hands over once per frame. Events are queued as the reports arrive, while
 * sticks, drags and attitude are worked out only at the poll. A pointer is offered to its possible
 * takers when it goes down, and the choice is remembered so its moves and release follow the same
 * path. Fire is a set of source bits shared by the inputs, and only its change between empty and
 * non-empty makes an event.
 */
#include "platform/input/DesktopInputRouter.h"

#include "platform/input/InputModule.h"
#include "platform/input/OnScreenControls.h"
#include "platform/ui/UiSystem.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// The larger deflection of two, axis by axis.
float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

InputEvent KeyEvent(KeyCode key, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = key;
    return e;
}

} // namespace

// Looked up afresh on each call, so the module's current bindings apply at once; a world without
// an input module gets the defaults.
const InputBindings& DesktopInputRouter::Bindings() const {
    static const InputBindings defaults;
    const InputModule* input = _world.GetModule<InputModule>();
    return input ? input->bindings() : defaults;
}

bool DesktopInputRouter::ActionHeld(InputAction action) const {
    for (int slot = 0; slot < InputBindings::kSlots; ++slot)
        if (KeyCode k = Bindings().Key(action, slot); k != KeyCode::None && _held.count(k)) return true;
    return false;
}

bool DesktopInputRouter::PadActionHeld(InputAction action) const {
    for (int slot = 0; slot < InputBindings::kSlots; ++slot)
        if (GamepadButton b = Bindings().Pad(action, slot); b != GamepadButton::None && _padHeld.count(b)) return true;
    return false;
}

// `held` is the action's new state on the side that changed. With C down, pressing the pad's
// camera button adds no second KeyDown; letting go of C then sends nothing, and the KeyUp comes
// when the pad button lifts too.
void DesktopInputRouter::ActionChanged(InputAction action, bool held, bool padSource) {
    // The keyboard and the pad may hold the same action: its key goes up when neither does.
    // The pad's fire is the fire button only, never the Space key.
    if (action == InputAction::Fire && padSource) return SetFire(kPadButtons, held);
    const bool other = padSource ? ActionHeld(action) : PadActionHeld(action);
    if (!other) _events.push_back(KeyEvent(InputBindings::LogicalKey(action), held));
    if (action == InputAction::Fire) SetFire(kSpace, held);
}

void DesktopInputRouter::Key(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    const bool was = _held.count(key) != 0;
    if (was == down) return;   // auto-repeat is not a new press
    // Recorded before the bindings are consulted, so a press that ends up producing no event still
    // shows in the state.
    if (down) {
        _state.lastKeyDown = key;
        ++_state.keyDowns;
    }
    const std::optional<InputAction> action = Bindings().ActionOfKey(key);
    if (!action) {
        // A default key the player moved elsewhere is silent, so it no longer works its old action.
        if (InputBindings::DefaultKey(key)) return;
        if (down) _held.insert(key);
        else _held.erase(key);
        _events.push_back(KeyEvent(key, down));
        return;
    }
    // The action is compared before and after the key changes, because several keys can hold it.
    // With the left arrow down, pressing A leaves SteerLeft held and sends nothing; only the last
    // of the two to lift ends it.
    const bool before = ActionHeld(*action);
    if (down) _held.insert(key);
    else _held.erase(key);
    if (ActionHeld(*action) != before) ActionChanged(*action, !before, false);
}

// Opposite keys cancel to 0, and a diagonal gives the full (1, 1), as the axes are independent.
Vector2 DesktopInputRouter::KeyboardStick() const {
    const auto held = [&](InputAction a) { return ActionHeld(a) ? 1.0f : 0.0f; };
    return {held(InputAction::SteerRight) - held(InputAction::SteerLeft), held(InputAction::SteerUp) - held(InputAction::SteerDown)};
}

void DesktopInputRouter::MouseMove(Vector2 position) {
    _state.pointer = position;
    // The right-button drag has its own pointer id, which the routing of the mouse pointer below
    // does not match, so its position is updated here.
    if (_orbitPointer == kRightMousePointer) _orbitAt = position;
    RoutePointerMove(kMousePointer, position);
}

void DesktopInputRouter::MouseButton(int button, bool down, Vector2 position) {
    _state.pointer = position;
    InputEvent e;
    e.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
    e.id = button;
    e.position = position;
    _events.push_back(e);
    if (button == 1) {   // the right button orbits the chase camera over a mission's empty view
        UiSystem* ui = _world.GetModule<UiSystem>();
        // An orbit starts only if none is running and no UI graphic or blocking panel has the
        // spot. An orbit already begun by a finger keeps going.
        if (down && !_orbitPointer && OnScreenControls::ActiveIn(_world) && !(ui && (ui->pointersBlocked() || ui->Raycast(position)))) {
            _orbitPointer = kRightMousePointer;
            _orbitStart = _orbitAt = position;
        } else if (!down && _orbitPointer == kRightMousePointer) {
            _orbitPointer.reset();
        }
        return;
    }
    if (button != 0) return;
    if (down) {
        if (!RoutePointerDown(kMousePointer, position)) SetFire(kMouse, true);
    } else {
        // The release is routed and the mouse's fire bit dropped whatever took the press; if the
        // press never fired, SetFire sees no change and stays silent.
        RoutePointerUp(kMousePointer, position);
        SetFire(kMouse, false);
    }
}

// Returns -2 for an unknown finger when `create` is false, a value apart from the mouse's -1 and
// the orbit's -3. Counting from 0 with pointers 0 and 1 down, lifting 0 makes the next new finger
// 0 again.
int DesktopInputRouter::PointerFor(int64_t finger, bool create) {
    if (auto it = _fingers.find(finger); it != _fingers.end()) return it->second;
    if (!create) return -2;
    // The lowest pointer id not in use, as a phone numbers its fingers.
    int id = _firstPointer;
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
    _fingers[finger] = id;
    return id;
}

void DesktopInputRouter::Finger(int64_t finger, InputEvent::Kind phase, Vector2 position) {
    const bool down = phase == InputEvent::Kind::TouchDown;
    const int pointer = PointerFor(finger, down);
    if (pointer == -2) return;   // a finger we never saw go down
    InputEvent e;
    e.kind = phase;
    e.id = pointer;
    e.position = position;
    // The touch event is queued whether or not the controls or the UI take the finger. The pointer
    // id is freed only after the release has been routed, since routing still needs it.
    _events.push_back(e);
    if (down) {
        RoutePointerDown(pointer, position);
    } else if (phase == InputEvent::Kind::TouchMove) {
        RoutePointerMove(pointer, position);
    } else {
        RoutePointerUp(pointer, position);
        _fingers.erase(finger);
    }
}

// The order sets the priority: a blocking panel, the on-screen controls, the UI, then a look or
// orbit drag. Starting a drag still returns false, so a left press that begins a look drag also
// holds fire.
bool DesktopInputRouter::RoutePointerDown(int pointer, Vector2 position) {
    UiSystem* ui = _world.GetModule<UiSystem>();
    if (ui && ui->pointersBlocked()) return true;   // the panel over everything has it
    OnScreenControls* controls = OnScreenControls::ActiveIn(_world);
    if (controls && controls->PointerDown(pointer, position)) {
        SyncOnScreenFire();
        return true;
    }
    if (ui && ui->Raycast(position)) {
        ui->PointerDown(pointer, position);
        _uiPointers.insert(pointer);
        return true;
    }
    if (!controls && !_lookPointer) {
        _lookPointer = pointer;
        _lookLast = position;
    }
    // The left mouse button is kept out because an untaken press of it fires during a mission.
    if (controls && pointer != kMousePointer && !_orbitPointer) {
        _orbitPointer = pointer;
        _orbitStart = _orbitAt = position;
    }
    return false;
}

void DesktopInputRouter::RoutePointerMove(int pointer, Vector2 position) {
    if (_orbitPointer == pointer) _orbitAt = position;
    if (_lookPointer == pointer) {
        // Travel adds up over all moves since the last poll: going from x 10 to 14 to 20 gives 10
        // pixels, an axis value of 0.5.
        _lookTravel += position.x - _lookLast.x;
        _lookLast = position;
    }
    if (OnScreenControls* controls = OnScreenControls::ActiveIn(_world); controls && controls->PointerMove(pointer, position))
        return;
    // Only a pointer whose press the UI took is passed on, so a drag begun elsewhere does not
    // enter the UI midway.
    if (_uiPointers.count(pointer))
        if (UiSystem* ui = _world.GetModule<UiSystem>()) ui->PointerMove(pointer, position);
}

void DesktopInputRouter::RoutePointerUp(int pointer, Vector2 position) {
    if (_orbitPointer == pointer) _orbitPointer.reset();
    if (_lookPointer == pointer) _lookPointer.reset();
    if (OnScreenControls* controls = OnScreenControls::ActiveIn(_world); controls && controls->PointerUp(pointer)) {
        SyncOnScreenFire();
        return;
    }
    // The erase both tests whether the UI had the pointer and forgets it, so the id can be reused
    // for a new press.
    if (_uiPointers.erase(pointer))
        if (UiSystem* ui = _world.GetModule<UiSystem>()) ui->PointerUp(pointer, position);
}

// Copies the controls' current fire state rather than tracking presses; with no controls up the
// bit is cleared. Repeated calls are harmless because SetFire ignores an unchanged state.
void DesktopInputRouter::SyncOnScreenFire() {
    OnScreenControls* controls = OnScreenControls::ActiveIn(_world);
    SetFire(kOnScreen, controls && controls->fireHeld());
}

// With the mouse (2) and on-screen button (4) both held the mask is 6; releasing the mouse leaves
// 4, so no ControlUp is sent until the button lifts as well.
void DesktopInputRouter::SetFire(unsigned source, bool held) {
    const bool before = _fireSources != 0;
    _fireSources = held ? (_fireSources | source) : (_fireSources & ~source);
    const bool after = _fireSources != 0;
    if (before == after) return;
    InputEvent e;
    e.kind = after ? InputEvent::Kind::ControlDown : InputEvent::Kind::ControlUp;
    e.name = "Fire1";
    _events.push_back(e);
}

// Goes round the bindings. Back and SwitchCamera queue an event on every call, so the caller must
// report changes only.
void DesktopInputRouter::PadButtonChanged(PadButton button, bool down) {
    switch (button) {
    case PadButton::Fire: SetFire(kPad, down); break;
    case PadButton::Back: _events.push_back(KeyEvent(KeyCode::Escape, down)); break;
    case PadButton::SwitchCamera: _events.push_back(KeyEvent(KeyCode::C, down)); break;
    }
}

void DesktopInputRouter::GamepadButtonChanged(GamepadButton button, bool down) {
    if (button == GamepadButton::None) return;
    const bool was = _padHeld.count(button) != 0;
    if (was == down) return;
    if (down) {
        _state.lastPadDown = button;
        ++_state.padDowns;
    }
    // An unbound button is still counted and remembered as held, but sends no event. For a bound
    // one the before and after comparison works as in Key.
    const std::optional<InputAction> action = Bindings().ActionOfPad(button);
    const bool before = action && PadActionHeld(*action);
    if (down) _padHeld.insert(button);
    else _padHeld.erase(button);
    if (action && PadActionHeld(*action) != before) ActionChanged(*action, !before, true);
}

namespace {
// Rescaled so the output starts at 0 at the edge of the dead zone.
Vector2 OutOfDeadZone(Vector2 value, bool deadZone, float zone) {
    // Works on each axis alone: with a zone of 0.15, 0.575 becomes 0.425 / 0.85 = 0.5, and full
    // deflection stays 1.
    const auto dead = [deadZone, zone](float v) {
        if (!deadZone) return v;
        if (std::fabs(v) < zone) return 0.0f;
        return std::copysign((std::fabs(v) - zone) / (1.0f - zone), v);
    };
    return {Mathf::Clamp(dead(value.x), -1.0f, 1.0f), Mathf::Clamp(dead(value.y), -1.0f, 1.0f)};
}
} // namespace

void DesktopInputRouter::PadStick(Vector2 value, bool deadZone) { _padStick = OutOfDeadZone(value, deadZone, kStickDeadZone); }

void DesktopInputRouter::PadLookStick(Vector2 value, bool deadZone) { _padLook = OutOfDeadZone(value, deadZone, kStickDeadZone); }

void DesktopInputRouter::SetPadSensors(bool accelerometer, bool gyroscope) {
    _state.accelerometerPresent = accelerometer;
    _state.gyroscopePresent = gyroscope;
    // Losing a sensor clears what it built up, so after it returns the first acceleration reading
    // is taken whole as gravity and the attitude starts from identity.
    if (!accelerometer) {
        _state.acceleration = Vector3::zero;
        _gravitySeeded = false;
    }
    if (!gyroscope) {
        _state.rotationRate = Vector3::zero;
        _attitude = Quaternion::identity;
    }
}

// At rest the pad reads (0, 9.80665, 0), which becomes (0, 0, 9.80665) in the device frame and (0,
// 0, -1) after the sign and scale.
void DesktopInputRouter::PadAcceleration(Vector3 metresPerSecond2) {
    // The pad reports the push against gravity; the device model reads gravity itself (face up is
    // (0, 0, -1)), hence the sign.
    DeviceAcceleration(-PadToDevice(metresPerSecond2) / kStandardGravity);
}

// After the first reading, each one moves gravity a tenth of the way: from 0 towards a steady 1 it
// goes 0.1, then 0.19.
void DesktopInputRouter::DeviceAcceleration(Vector3 g) {
    _state.acceleration = g;
    // Gravity is the slow part of the reading: a low-pass filter with seconds-long memory.
    _state.gravity = _gravitySeeded ? Vector3::Lerp(_state.gravity, g, 0.1f) : g;
    _gravitySeeded = true;
}

// Acceleration and gravity are made equal, so their difference, the user's own acceleration, is
// zero.
void DesktopInputRouter::SteadyAcceleration(Vector3 g) {
    _state.accelerometerPresent = true;
    _state.acceleration = g;
    _state.gravity = g;
    _gravitySeeded = true;
}

Vector3 DesktopInputRouter::GravityFromOrientation(float betaDegrees, float gammaDegrees) {
    // The device's rotation is Rz(alpha) Rx(beta) Ry(gamma); gravity (0, 0, -1) brought into its frame.
    // Alpha (the compass heading) does not change where down is.
    const float b = betaDegrees * Mathf::Deg2Rad, c = gammaDegrees * Mathf::Deg2Rad;
    // Flat (0, 0) gives (0, 0, -1); beta 90 gives (0, -1, 0), and gamma 90 with beta 0 gives (1,
    // 0, 0).
    return {std::cos(b) * std::sin(c), -std::sin(b), -std::cos(b) * std::cos(c)};
}

Vector3 DesktopInputRouter::ScreenFromDevice(Vector3 v, int screenAngleDegrees) {
    // The remainder of a negative number is negative in C++, so 360 is added and reduced again:
    // -90 becomes 270.
    switch (((screenAngleDegrees % 360) + 360) % 360) {
        case 90: return {-v.y, v.x, v.z};
        case 180: return {-v.x, -v.y, v.z};
        case 270: return {v.y, -v.x, v.z};
        default: return v;   // browsers report quarter turns only
    }
}

void DesktopInputRouter::PadRotation(Vector3 radiansPerSecond) { _state.rotationRate = PadToDevice(radiansPerSecond); }

void DesktopInputRouter::TakePoll(double unscaledTime, InputPoll& poll) {
    // The first poll has no predecessor and counts as zero time, so it does not turn the attitude.
    const double dt = _lastPoll < 0.0 ? 0.0 : unscaledTime - _lastPoll;
    _lastPoll = unscaledTime;
    if (_state.gyroscopePresent && dt > 0.0) {
        const Vector3 w = _state.rotationRate;
        // The rate is integrated over the frame: pi/2 rad/s for 0.5 s is a turn of 45 degrees
        // about the rate's direction. A zero rate is skipped, as it has no axis, and normalizing
        // keeps rounding errors from building up.
        const float angle = w.magnitude() * static_cast<float>(dt) * Mathf::Rad2Deg;
        if (angle > 0.0f) _attitude = Quaternion::Normalize(_attitude * Quaternion::AngleAxis(angle, w));
    }
    _state.attitude = _attitude;
    SyncOnScreenFire();   // the controls may have gone with their scene

    const OnScreenControls* controls = OnScreenControls::ActiveIn(_world);
    const Vector2 screen = controls ? controls->stick() : Vector2::zero;
    const Vector2 keys = KeyboardStick();
    const float look = controls ? 0.0f : Mathf::Clamp(_lookTravel * kLookAxisPerPixel, -1.0f, 1.0f);
    // Cleared even when controls are up and the look is ignored, so old travel cannot jump the
    // view later.
    _lookTravel = 0.0f;
    _state.controlAxes["Mouse X"] = Stronger(Stronger(Stronger(screen.x, keys.x), _padStick.x), look);
    const float pitch = Stronger(Stronger(screen.y, keys.y), _padStick.y);
    // Inversion comes after the strongest source is chosen, so it turns over screen, keys and pad
    // alike; "Vertical" and "Orbit Y" stay as they are.
    _state.controlAxes["Mouse Y"] = Bindings().invertPitch ? -pitch : pitch;
    // This is the offset from the starting point, not the frame's travel: a finger held 200 pixels
    // to the right keeps giving 0.5.
    const Vector2 drag = _orbitPointer ? (_orbitAt - _orbitStart) * kOrbitAxisPerPixel : Vector2::zero;
    _state.controlAxes["Orbit X"] = Stronger(Mathf::Clamp(drag.x, -1.0f, 1.0f), _padLook.x);
    _state.controlAxes["Orbit Y"] = Stronger(Mathf::Clamp(drag.y, -1.0f, 1.0f), _padLook.y);
    _state.axes["Horizontal"] = _padStick.x;
    _state.axes["Vertical"] = _padStick.y;

    poll.events = std::move(_events);
    // A moved-from vector has unspecified contents, so it is emptied explicitly. The state is
    // copied instead, letting held values carry over to the next poll.
    _events.clear();
    poll.state = _state;
}

} // namespace Engine
