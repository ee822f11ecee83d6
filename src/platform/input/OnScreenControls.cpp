/*
 * Draws a virtual stick and fire button and turns the pointers routed to them into a stick
 * deflection and a held flag. PointerDown binds a pointer id to one control, PointerMove steers
 * the stick with it, and PointerUp or OnDisable frees it again. Hit tests, steering and drawing
 * take their centres and radii from the same functions, so what is seen and what is touched stay
 * aligned.
 */
#include "platform/input/OnScreenControls.h"

#include "platform/gui/GUI.h"
#include "platform/input/InputModule.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace Engine {

OnScreenControls* OnScreenControls::Active() {
    World* world = World::Current();
    return world ? ActiveIn(*world) : nullptr;
}

OnScreenControls* OnScreenControls::ActiveIn(World& world) {
    for (OnScreenControls* c : world.FindObjectsOfType<OnScreenControls>())
        if (c->Working()) return c;
    return nullptr;
}

bool OnScreenControls::Working() const {
    if (!isActiveAndEnabled()) return false;
    if (!onlyOnTouchScreens) return true;
    const InputModule* input = world().GetModule<InputModule>();
    return input && input->device().touchScreen;
}

// On a 1080-pixel-high screen this is 1.5, which puts the default stick's centre (36 + 80) * 1.5 =
// 174 pixels from both edges.
float OnScreenControls::Scale() const { return static_cast<float>(Screen::height()) / kReferenceHeight; }

Vector2 OnScreenControls::stickCentre() const {
    if (const GameObject* place = stickPlace.get()) return Vector2(TransformOf(*place).position());
    const float s = Scale();
    return {(margin + stickRadius) * s, (margin + stickRadius) * s};
}

float OnScreenControls::stickRadiusPixels() const { return stickRadius * Scale(); }

Vector2 OnScreenControls::fireCentre() const {
    if (const GameObject* place = firePlace.get()) return Vector2(TransformOf(*place).position());
    const float s = Scale();
    return {static_cast<float>(Screen::width()) - (margin + fireRadius) * s, (margin + fireRadius) * s};
}

float OnScreenControls::fireRadiusPixels() const { return fireRadius * Scale(); }

bool OnScreenControls::OnStick(Vector2 position) const {
    // A held stick takes no second pointer until the first lets go.
    return showStick && !_stickPointer && (position - stickCentre()).magnitude() <= stickRadiusPixels() * 1.5f;
}

bool OnScreenControls::OnFire(Vector2 position) const {
    return showFire && !_firePointer && (position - fireCentre()).magnitude() <= fireRadiusPixels();
}

bool OnScreenControls::WouldTake(Vector2 position) const {
    return Working() && (OnStick(position) || OnFire(position));
}

bool OnScreenControls::PointerDown(int pointerId, Vector2 position) {
    // A repeated down for an owned pointer changes nothing and still answers true.
    if (!Working() || Owns(pointerId)) return Owns(pointerId);
    if (OnStick(position)) {
        _stickPointer = pointerId;
        FollowStick(position);
        return true;
    }
    if (OnFire(position)) {
        _firePointer = pointerId;
        return true;
    }
    return false;
}

bool OnScreenControls::PointerMove(int pointerId, Vector2 position) {
    if (_stickPointer == pointerId) FollowStick(position);
    return Owns(pointerId);
}

bool OnScreenControls::PointerUp(int pointerId) {
    // Read before the resets below, which would make the answer false.
    const bool owned = Owns(pointerId);
    if (_stickPointer == pointerId) {
        _stickPointer.reset();
        _stick = Vector2::zero;
    }
    if (_firePointer == pointerId) _firePointer.reset();
    return owned;
}

void OnScreenControls::FollowStick(Vector2 position) {
    const float r = stickRadiusPixels();
    // With a radius of 120 pixels, a pointer 60 to the right gives 0.5 and one 180 to the right is
    // clamped to 1. A zero radius gives a centred stick instead of a division by zero.
    _stick = r > 0.0f ? Vector2::ClampMagnitude((position - stickCentre()) / r, 1.0f) : Vector2::zero;
}

// Otherwise a pointer held at this moment would keep its control taken if its up never arrived.
void OnScreenControls::OnDisable() {
    _stickPointer.reset();
    _firePointer.reset();
    _stick = Vector2::zero;
}

void OnScreenControls::OnGUI() {
    if (!Working()) return;
    const float h = static_cast<float>(Screen::height());
    // GUI rectangles are y-down from the top-left.
    const auto square = [h](Vector2 centre, float radius) {
        // Centre y 116 and radius 80 on a 720-pixel-high screen give a top of 524.
        return Rect(centre.x - radius, h - centre.y - radius, radius * 2.0f, radius * 2.0f);
    };
    if (showStick) {
        const Vector2 c = stickCentre();
        const float r = stickRadiusPixels();
        GUI::SetColor(Color(1.0f, 1.0f, 1.0f, _stickPointer ? 0.9f : 0.6f));
        GUI::DrawTexture(square(c, r), TextureLibrary::Get("stick_base"));
        GUI::DrawTexture(square(c + _stick * r, r * 0.45f), TextureLibrary::Get("stick_knob"));
    }
    if (showFire) {
        GUI::SetColor(_firePointer ? Color(1.0f, 0.45f, 0.3f, 0.95f) : Color(1.0f, 0.3f, 0.2f, 0.6f));
        GUI::DrawTexture(square(fireCentre(), fireRadiusPixels()), TextureLibrary::Get("fire_button"));
    }
    GUI::SetColor(Color::white);
}

} // namespace Engine
