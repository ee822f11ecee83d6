#pragma once
// The desktop's input mapping, apart from the device library: a window layer reports keys, the
// mouse, fingers and gamepads here in screen pixels (bottom-left origin), and once per frame the
// router hands the input module its poll. What it maps:
// - keyboard, through the input module's InputBindings (defaults: arrows and WASD steer, Space
//   fires, C switches the camera, Escape pauses): a key bound to an action reaches gameplay as that
//   action's own key (an arrow, Space, C, Escape; down while any of its keys is held), the steering
//   keys also move the touch-controls stick ("Mouse X", "Mouse Y") and fire holds "Fire1". A key of
//   the default table that is bound to nothing does nothing; every other key is itself.
// - mouse: buttons and the pointer as themselves. A left press goes first to the on-screen
//   controls, then to the screen-space UI (when a UI graphic is under it), and otherwise holds
//   "Fire1" until released.
// - touch: every finger is a touch; it also goes to the on-screen controls, then to the UI.
// - gamepad: the left stick is the device's "Horizontal"/"Vertical" and moves the kit's stick; the
//   buttons work the actions they are bound to (defaults: A or the right trigger fire, holding
//   "Fire1"; Y is the camera, C; B or Back pause, Escape). Its accelerometer and gyroscope, where it has them, are the device's sensors, as if
//   the pad were a phone lying face up with its top edge away from the player.
// - where no on-screen controls are up (the menus), a left mouse drag or a finger that nothing else
//   took also moves "Mouse X" by its horizontal travel, kLookAxisPerPixel a pixel in each frame, as
//   a touch kit's drag pad does (a menu camera turns under the finger).
// - where on-screen controls are up (a mission), a finger that nothing else took, or the right
//   mouse button held, drags the chase camera round the jet: the kit's axes "Orbit X" and
//   "Orbit Y" are its travel from where it went down, kOrbitAxisPerPixel a pixel (-1..1), back to 0
//   when it lifts; the pad's right stick moves them too.
// Of several stick sources the one deflected furthest wins, axis by axis; with the bindings'
// invertPitch the stick's "Mouse Y" is turned over.

#include "platform/input/InputBackend.h"
#include "platform/input/InputBindings.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace Engine {

class World;

enum class PadButton { Fire, Back, SwitchCamera };

class DesktopInputRouter {
public:
    static constexpr int kMousePointer = -1;   // the UI pointer id of the mouse; fingers count from 0
    static constexpr float kStandardGravity = 9.80665f;   // m/s², what a pad's accelerometer reports at rest
    static constexpr float kStickDeadZone = 0.15f;
    static constexpr float kLookAxisPerPixel = 0.05f;
    static constexpr float kOrbitAxisPerPixel = 1.0f / 400.0f;
    static constexpr int kRightMousePointer = -3;   // the orbit's id for a right-button drag

    // Fingers get the lowest free pointer id from `firstPointerId` up; a second router over the same
    // world (an automated player's) starts elsewhere so their pointers never meet in the UI.
    explicit DesktopInputRouter(World& world, int firstPointerId = 0) : _world(world), _firstPointer(firstPointerId) {}

    void Key(KeyCode key, bool down);
    void MouseMove(Vector2 position);
    void MouseButton(int button, bool down, Vector2 position);
    // `phase` is one of the Touch kinds of InputEvent; `finger` the device's id for the finger.
    void Finger(int64_t finger, InputEvent::Kind phase, Vector2 position);

    // A logical pad action (the automated player's pad).
    void PadButtonChanged(PadButton button, bool down);
    // A button as it sits on the pad, worked through the bindings.
    void GamepadButtonChanged(GamepadButton button, bool down);
    // Left stick, -1..1, up positive; the dead zone is applied here unless `deadZone` is false (a
    // virtual pad that reports exact values).
    void PadStick(Vector2 value, bool deadZone = true);
    // The pad's right stick, which orbits the chase camera; the same dead zone.
    void PadLookStick(Vector2 value, bool deadZone = true);
    void SetPadSensors(bool accelerometer, bool gyroscope);
    void SetTouchScreen(bool present) { _state.touchScreen = present; }
    // Raw readings in the pad's frame (+X right, +Y out of its face, +Z towards the player):
    // acceleration in m/s² (reaction to gravity included, so +Y at rest), rotation in rad/s.
    void PadAcceleration(Vector3 metresPerSecond2);
    void PadRotation(Vector3 radiansPerSecond);
    // A phone's own accelerometer held still: the reading in device g (see DeviceState), taken as the
    // gravity at once (no filtering). Makes the accelerometer present.
    void SteadyAcceleration(Vector3 g);
    // A phone's own accelerometer, already in the device frame and in units of g (face up at rest:
    // (0, 0, -1)), as a browser's orientation gives it.
    void DeviceAcceleration(Vector3 g);
    // Gravity in the device frame for a browser's deviceorientation angles (degrees: beta about the
    // screen's x axis, positive as the top edge rises; gamma about its y axis, positive as the right
    // edge goes down).
    static Vector3 GravityFromOrientation(float betaDegrees, float gammaDegrees);
    // A direction in the device's own frame seen in the frame of the screen as it shows the game:
    // the device turned `screenAngleDegrees` anticlockwise from its natural orientation (a browser's
    // screen.orientation.angle: 90 for a phone held in landscape with its top to the left). Tilt
    // steering reads +X as towards the right of the picture.
    static Vector3 ScreenFromDevice(Vector3 v, int screenAngleDegrees);
    // Pad frame to device frame (for directions; see DeviceState).
    static Vector3 PadToDevice(Vector3 v) { return {v.x, -v.z, v.y}; }

    // What happened since the last call, and the current state.
    void TakePoll(double unscaledTime, InputPoll& poll);

    bool fireHeld() const { return _fireSources != 0; }

private:
    enum FireSource : unsigned { kSpace = 1, kMouse = 2, kOnScreen = 4, kPad = 8, kPadButtons = 16 };
    const InputBindings& Bindings() const;
    bool ActionHeld(InputAction action) const;
    bool PadActionHeld(InputAction action) const;
    void ActionChanged(InputAction action, bool wasHeld, bool padSource);
    void SetFire(unsigned source, bool held);
    void SyncOnScreenFire();
    // The pointer went down: true when the controls or the UI took it.
    bool RoutePointerDown(int pointer, Vector2 position);
    void RoutePointerMove(int pointer, Vector2 position);
    void RoutePointerUp(int pointer, Vector2 position);
    int PointerFor(int64_t finger, bool create);
    Vector2 KeyboardStick() const;

    World& _world;
    int _firstPointer;
    std::vector<InputEvent> _events;
    DeviceState _state;
    std::set<KeyCode> _held;
    std::set<GamepadButton> _padHeld;
    std::set<InputAction> _padLogical;   // actions whose key the automated pad holds
    std::map<int64_t, int> _fingers;   // device finger id -> pointer id
    std::set<int> _uiPointers;         // pointers the UI took
    unsigned _fireSources = 0;
    Vector2 _padStick;
    Vector2 _padLook;
    std::optional<int> _orbitPointer;   // the finger (or right button) orbiting the camera, if any
    Vector2 _orbitStart, _orbitAt;
    std::optional<int> _lookPointer;   // the pointer dragging the view, if any
    Vector2 _lookLast;
    float _lookTravel = 0.0f;          // pixels since the last poll
    Quaternion _attitude = Quaternion::identity;
    double _lastPoll = -1.0;
    bool _gravitySeeded = false;
};

} // namespace Engine
