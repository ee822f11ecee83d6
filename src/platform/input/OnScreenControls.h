#pragma once
// The on-screen stick and fire button of the touch-controls kit, for a finger or a mouse. A scene
// that flies adds one (usually on its HUD); the desktop input layer routes pointers to the enabled
// one first and feeds its values to the kit: the stick as "Mouse X" (right positive) and "Mouse Y"
// (up positive), each in -1..1, and the button as "Fire1". It draws itself in the GUI pass.
//
// Layout, in screen pixels from the bottom-left corner, scaled with the screen height from the
// 720-pixel-high reference: the stick's base in the bottom-left corner, the button in the
// bottom-right, each `margin` from the edges. A pointer that goes down on the base (or within half a
// radius around it) takes the stick until it goes up; the stick follows it, clamped to the rim. A
// pointer that goes down on the button holds it until it goes up, wherever it moves meanwhile.
// A scene that lets the player arrange the controls gives `stickPlace` and `firePlace`: objects whose
// positions (screen pixels, as a screen-space UI element's) are then the centres instead.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/math/Vector2.h"

#include <optional>

namespace Engine {

class World;

class OnScreenControls : public Component {
public:
    static constexpr float kReferenceHeight = 720.0f;

    float stickRadius = 80.0f;   // reference pixels
    float fireRadius = 64.0f;    // reference pixels
    float margin = 36.0f;        // reference pixels
    bool showStick = true;
    bool showFire = true;
    // Only where the screen is a touch screen (a scene a mouse and keys fly as well).
    bool onlyOnTouchScreens = false;
    Ref<GameObject> stickPlace;
    Ref<GameObject> firePlace;

    // The first enabled one on an active object in the current world (or in `world`), or nullptr.
    static OnScreenControls* Active();
    static OnScreenControls* ActiveIn(World& world);

    Vector2 stickCentre() const;
    float stickRadiusPixels() const;
    Vector2 fireCentre() const;
    float fireRadiusPixels() const;

    // Pointer routing: true when the controls took the pointer (it then belongs to them until up).
    bool PointerDown(int pointerId, Vector2 position);
    bool PointerMove(int pointerId, Vector2 position);
    bool PointerUp(int pointerId);
    // Whether a pointer going down there now would be taken (by the stick or the button).
    bool WouldTake(Vector2 position) const;
    bool Owns(int pointerId) const { return _stickPointer == pointerId || _firePointer == pointerId; }

    Vector2 stick() const { return _stick; }
    bool fireHeld() const { return _firePointer.has_value(); }

    void OnGUI() override;
    void OnDisable() override;

private:
    // Drawn and taking pointers: active, enabled, and on a touch screen when it asks for one.
    bool Working() const;
    float Scale() const;
    bool OnStick(Vector2 position) const;
    bool OnFire(Vector2 position) const;
    void FollowStick(Vector2 position);

    std::optional<int> _stickPointer;
    std::optional<int> _firePointer;
    Vector2 _stick;
};

} // namespace Engine
