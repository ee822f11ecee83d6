/*
 * Turns SDL's events and controller state into the game's input for one frame. Poll drains the
 * event queue through Handle, which offers each event to the window first and passes the rest to
 * the router in the game's key codes, button numbers and bottom-left pixels. ReadSensors then adds
 * what is sampled rather than queued: tilt, rotation, sticks and triggers. The router gathers it
 * all and TakePoll hands it over at the end. Several controllers may be open, but one at a time,
 * _activePad, drives the game. In a browser the device's orientation stands in for the tilt when
 * there is no active controller.
 */
#include "platform/backends/sdl/SdlInput.h"

#include "platform/runtime/Debug.h"
#include "platform/render/DisplayModule.h"
#include "platform/backends/sdl/SdlWindow.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <array>

namespace Engine {

namespace {

constexpr float kTriggerThreshold = 0.5f;   // of full travel

} // namespace

// Works from the key's physical place, not the letter printed on it. The three ranges rely on both
// enumerations running consecutively: SDL_SCANCODE_A + 3 becomes KeyCode::A + 3. Keys without a
// match give KeyCode::None.
KeyCode SdlInput::KeyFromScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
    // SDL places 0 after 9, so it falls outside the range that starts at Alpha1.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    // The keypad's Enter counts as the main one, as the back key below counts as Escape.
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_INSERT: return KeyCode::Insert;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_MINUS: return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
    case SDL_SCANCODE_COMMA: return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD: return KeyCode::Period;
    case SDL_SCANCODE_SLASH: return KeyCode::Slash;
    default: return KeyCode::None;
    }
}

// `window` may be null; Handle and ToPixels then do without it. It is not owned and must outlive
// this object if given.
SdlInput::SdlInput(World& world, SdlWindow* window) : _world(world), _window(window), _router(world) {
    // Touches stay touches and the mouse stays the mouse: no synthesized events either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A failure here is not fatal: with no controller opened ActivePad gives nullptr, and
    // keyboard, mouse and touch go on working.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0)
        Debug::LogWarning(fmt::format("Input: no game controller support ({})", SDL_GetError()));
#ifdef __EMSCRIPTEN__
    // SDL learns of the touch screen at the first touch; the browser knows from the start.
    _touchScreen = EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0;
    // The phone's tilt: the browser's deviceorientation event (the page asks for the permission some
    // phones need on the first tap).
    emscripten_set_deviceorientation_callback(this, 1, [](int type, const EmscriptenDeviceOrientationEvent* e,
                                                          void* self) { return OnDeviceOrientation(type, e, self); });
#endif
}

#ifdef __EMSCRIPTEN__
// Registered in the constructor with the SdlInput as `self`. It only stores the angles;
// ReadSensors turns them into gravity at the next poll, so several events between two polls leave
// just the latest reading.
int SdlInput::OnDeviceOrientation(int, const void* event, void* self) {
    const auto* e = static_cast<const EmscriptenDeviceOrientationEvent*>(event);
    auto* input = static_cast<SdlInput*>(self);
    // A browser without the sensor still sends one event, with no angles (read as zeros).
    if (e->alpha == 0.0 && e->beta == 0.0 && e->gamma == 0.0 && !input->_orientationSeen) return 1;
    input->_beta = static_cast<float>(e->beta);
    input->_gamma = static_cast<float>(e->gamma);
    // Read anew with each reading, since the screen may have turned since the last one. It falls
    // back to window.orientation, then to 0.
    input->_screenAngle = EM_ASM_INT({
        const o = screen.orientation;
        return o && typeof o.angle === "number" ? o.angle : (window.orientation || 0);
    });
    input->_orientationFresh = true;
    return 1;
}
#endif

SdlInput::~SdlInput() {
#ifdef __EMSCRIPTEN__
    // The browser holds a raw pointer to this object, so the callback has to go before the object
    // does.
    emscripten_set_deviceorientation_callback(nullptr, 1, nullptr);
#endif
    // Controllers are closed while their subsystem is still running.
    for (auto& [id, pad] : _pads) SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// False when no controller is active or SDL refuses the rumble. SDL wants milliseconds, so 0.25 s
// becomes 250.
bool SdlInput::Rumble(float seconds) {
    SDL_GameController* pad = ActivePad();
    // Both motors, the light one harder: a tap on the hand rather than a shake.
    return pad && SDL_GameControllerRumble(pad, 0x5000, 0xA000, static_cast<Uint32>(seconds * 1000.0f)) == 0;
}

// With no active controller _activePad is -1, an id SDL gives to no open controller, so the lookup
// finds nothing.
_SDL_GameController* SdlInput::ActivePad() const {
    auto it = _pads.find(_activePad);
    return it == _pads.end() ? nullptr : it->second;
}

// Takes a device index, which is only a place in SDL's current list. The controller is filed under
// its instance id, which stays the same while it is connected and is what later events carry.
void SdlInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts how often a controller is opened, so closing here gives back the extra open and
    // leaves the one in _pads working.
    if (_pads.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    _pads[id] = pad;
    const bool accel = SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL) == SDL_TRUE;
    const bool gyro = SDL_GameControllerHasSensor(pad, SDL_SENSOR_GYRO) == SDL_TRUE;
    Debug::Log(fmt::format("Input: controller '{}' connected{}{}", SDL_GameControllerName(pad),
                           accel ? ", accelerometer" : "", gyro ? ", gyroscope" : ""));
    // A further controller stays open in reserve, with its sensors not set up, until
    // CloseController hands over to it.
    if (_activePad >= 0) return;
    _activePad = id;
    // The accelerometer is always on (it is the tilt steering); the gyroscope when gameplay asks.
    if (accel) SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE);
    if (gyro) SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_GYRO, _gyroWanted ? SDL_TRUE : SDL_FALSE);
    _router.SetPadSensors(accel, gyro);
}

// Takes an instance id, not a device index. Losing a reserve controller changes nothing for the
// game; losing the active one first releases all it held, then passes control to another if one is
// open.
void SdlInput::CloseController(int32_t instanceId) {
    auto it = _pads.find(instanceId);
    if (it == _pads.end()) return;
    SDL_GameControllerClose(it->second);
    _pads.erase(it);
    Debug::Log("Input: controller disconnected");
    if (instanceId != _activePad) return;
    _activePad = -1;
    // No release events can be counted on from a controller that is gone, so sticks are centred
    // and buttons let go here. Otherwise the game could go on seeing them held.
    _router.PadStick({});
    _router.PadLookStick({});
    for (int b = 1; b < static_cast<int>(GamepadButton::Count); ++b) _router.GamepadButtonChanged(static_cast<GamepadButton>(b), false);
    _router.SetPadSensors(false, false);
    // Matches the releases just sent, so a trigger already held on the next controller counts as a
    // new press in ReadSensors.
    _rightTrigger = _leftTrigger = false;
    if (!_pads.empty()) {
        // Hand over to the next pad, reopened so it gets the sensor set-up.
        const int32_t next = _pads.begin()->first;
        SDL_GameController* pad = _pads.begin()->second;
        _activePad = next;
        const bool accel = SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL) == SDL_TRUE;
        const bool gyro = SDL_GameControllerHasSensor(pad, SDL_SENSOR_GYRO) == SDL_TRUE;
        if (accel) SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE);
        if (gyro) SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_GYRO, _gyroWanted ? SDL_TRUE : SDL_FALSE);
        _router.SetPadSensors(accel, gyro);
    }
}

void SdlInput::SetGyroscopeEnabled(bool enabled) {
    // Remembered even with no controller or no gyroscope, so that one which becomes active later
    // is set up as gameplay last asked.
    _gyroWanted = enabled;
    if (SDL_GameController* pad = ActivePad(); pad && SDL_GameControllerHasSensor(pad, SDL_SENSOR_GYRO))
        SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_GYRO, enabled ? SDL_TRUE : SDL_FALSE);
}

// Runs once per poll, after the events, so a controller connected or removed this frame is already
// accounted for. Browser orientation comes first; the rest needs an active controller.
void SdlInput::ReadSensors() {
#ifdef __EMSCRIPTEN__
    if (_orientationFresh) {
        // Cleared even when an active controller makes the reading unused, so an old angle is not
        // applied later.
        _orientationFresh = false;
        // Done once, at the first reading taken without a controller: the router is told of the
        // sensors before it gets a value from them.
        if (!_orientationSeen && !ActivePad()) {
            _orientationSeen = true;
            // deviceorientation is the phone's fused attitude sensor, which only phones with a
            // gyroscope give: tilt steering reads it as the gyroscope's gravity.
            _router.SetPadSensors(true, true);
            Debug::Log("Input: the device's orientation drives the accelerometer");
        }
        // The browser's orientation is already the fused, steady attitude: gravity follows it at
        // once (a filter per reading would depend on how often the browser reports, and browsers
        // report only changes). The game steers by the picture's axes, not the device's.
        if (!ActivePad())
            _router.SteadyAcceleration(DesktopInputRouter::ScreenFromDevice(
                DesktopInputRouter::GravityFromOrientation(_beta, _gamma), _screenAngle));
    }
#endif
    SDL_GameController* pad = ActivePad();
    if (!pad) return;
    // Shared by both reads. Each is passed on only when its sensor is enabled and the call
    // succeeded, so a failed read sends nothing.
    std::array<float, 3> v{};
    if (SDL_GameControllerIsSensorEnabled(pad, SDL_SENSOR_ACCEL) &&
        SDL_GameControllerGetSensorData(pad, SDL_SENSOR_ACCEL, v.data(), 3) == 0)
        _router.PadAcceleration({v[0], v[1], v[2]});
    if (SDL_GameControllerIsSensorEnabled(pad, SDL_SENSOR_GYRO) &&
        SDL_GameControllerGetSensorData(pad, SDL_SENSOR_GYRO, v.data(), 3) == 0)
        _router.PadRotation({v[0], v[1], v[2]});
    // SDL's axes run from -32768 to 32767, so full right is exactly 1 and full left a hair beyond
    // -1. Triggers run from 0 to 1.
    const auto axis = [pad](SDL_GameControllerAxis a) {
        return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
    };
    // SDL's stick y grows downwards; the game's grows up.
    _router.PadStick({axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)});
    _router.PadLookStick({axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)});
    // The triggers count as buttons past half their travel.
    const bool right = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerThreshold;
    // Only a change is sent, and the assignment inside the call records it. The press begins at a
    // raw value of 16384, as half of 32767 is 16383.5.
    if (right != _rightTrigger) _router.GamepadButtonChanged(GamepadButton::RightTrigger, _rightTrigger = right);
    const bool left = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerThreshold;
    if (left != _leftTrigger) _router.GamepadButtonChanged(GamepadButton::LeftTrigger, _leftTrigger = left);
}

// Converts window coordinates with y down to pixels with y up. Without a window the units are
// taken as pixels and only y is flipped: at height 720, y 100 becomes 620.
void SdlInput::ToPixels(float x, float y, float& px, float& py) const {
    if (_window) {
        _window->PointsToPixels(x, y, px, py);
        return;
    }
    px = x;
    py = static_cast<float>(DisplayModule::Of(_world).height()) - y;
}

void SdlInput::Handle(const SDL_Event& e) {
    // Events the window reports as handled go no further.
    if (_window && _window->HandleEvent(e)) return;
    float x = 0.0f, y = 0.0f;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The system's key repeat is dropped, so a held key gives one press and one release.
        if (e.key.repeat) return;
        _router.Key(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
        return;
    case SDL_MOUSEMOTION:
        // Mouse events SDL makes out of touches are skipped here and for buttons below; the finger
        // events already report them.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y);
        _router.MouseMove({x, y});
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        // SDL counts left 1, middle 2, right 3, while the game has left 0, right 1, middle 2.
        // Further buttons shift down by one, so SDL's 4 becomes 3.
        const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2 : e.button.button - 1;
        ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
        _router.MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, {x, y});
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Normalised to the window, y down.
        const DisplayModule& display = DisplayModule::Of(_world);
        const float w = static_cast<float>(display.width()), h = static_cast<float>(display.height());
        const auto kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::TouchDown
                        : e.type == SDL_FINGERUP   ? InputEvent::Kind::TouchUp
                                                   : InputEvent::Kind::TouchMove;
        // Scaled by the display's size and flipped: a touch at (0.25, 0.25) on 1280 by 720 lands
        // at (320, 540).
        _router.Finger(static_cast<int64_t>(e.tfinger.fingerId), kind, {e.tfinger.x * w, (1.0f - e.tfinger.y) * h});
        return;
    }
    // `which` means different things in these two events: a device index when added, an instance
    // id when removed.
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        // Buttons of controllers held in reserve are ignored, so two players' presses do not mix.
        if (e.cbutton.which != _activePad) return;
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: _router.GamepadButtonChanged(GamepadButton::A, down); break;
        case SDL_CONTROLLER_BUTTON_B: _router.GamepadButtonChanged(GamepadButton::B, down); break;
        case SDL_CONTROLLER_BUTTON_X: _router.GamepadButtonChanged(GamepadButton::X, down); break;
        case SDL_CONTROLLER_BUTTON_Y: _router.GamepadButtonChanged(GamepadButton::Y, down); break;
        case SDL_CONTROLLER_BUTTON_BACK: _router.GamepadButtonChanged(GamepadButton::Back, down); break;
        case SDL_CONTROLLER_BUTTON_START: _router.GamepadButtonChanged(GamepadButton::Start, down); break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: _router.GamepadButtonChanged(GamepadButton::LeftShoulder, down); break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: _router.GamepadButtonChanged(GamepadButton::RightShoulder, down); break;
        // Buttons not listed are dropped. The triggers are axes in SDL and come from ReadSensors
        // instead.
        default: break;
        }
        return;
    }
    default: return;
    }
}

// The order matters: events first, then the sampled state, then TakePoll, so that everything known
// by now reaches the game in this frame rather than the next.
void SdlInput::Poll(double unscaledTime, InputPoll& poll) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    // Asked at every poll because SDL's count of touch devices can rise during the run;
    // _touchScreen holds what the browser said at the start.
    _router.SetTouchScreen(_touchScreen || SDL_GetNumTouchDevices() > 0);
    ReadSensors();
    _router.TakePoll(unscaledTime, poll);
}

} // namespace Engine
