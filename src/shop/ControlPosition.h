#pragma once
// The stored place of one on-screen control in the preference store: "Customized<n>" holds the text
// "true" once the control has been dragged, "<Name>X", "<Name>Y", "<Name>Z" its position in world
// coordinates (screen pixels from the bottom-left for a screen-space element).

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>
#include <string>
#include <string_view>

namespace Engine {
class Transform;
}

class ControlPosition {
public:
    // Pixels from the screen's origin past which a stored place is refused (no screen is this large).
    static constexpr float kFarthestPlace = 100000.0f;

    ControlPosition(std::string_view name, int number);

    const std::string& customizedKey() const { return _customizedKey; }
    const std::string& xKey() const { return _keys[0]; }

    // Writes the flag and the position of `control` into `position`, then into the store, and saves.
    void Store(const Engine::Transform& control, std::array<float, 3>& position) const;
    // Resets `position` to zeros and, when the control is customized, reads it (a missing float is
    // 0) and moves `control` there, kept inside the screen when it is a screen-space element. A stored
    // place that is not a number or beyond kFarthestPlace leaves the control where it is (said once).
    void Apply(Engine::Transform* control, std::array<float, 3>& position) const;
    // Deletes the flag and the position keys: the control goes back to its scene position.
    void Clear() const;
    bool customized() const;

    // Where a screen-space element at `position` is shown on a screen of `screen` pixels, `extent`
    // being its rectangle relative to that position: moved the least that keeps it whole on the
    // screen (centred on an axis it is larger than). z is kept.
    static Engine::Vector3 KeptInside(Engine::Vector3 position, Engine::Rect extent, Engine::Vector2 screen);

private:
    std::string _customizedKey;
    std::array<std::string, 3> _keys;
};
