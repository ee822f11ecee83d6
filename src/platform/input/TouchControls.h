#pragma once
// The on-screen controls kit: the drag stick's axes "Mouse X" (right positive) and "Mouse Y" (up
// positive), each in -1..1, and the fire button "Fire1". The desktop front end feeds them from its
// on-screen stick and button; headless runs from a script. Names the kit does not have read as
// 0 / not pressed, with one warning per name.

#include <string_view>

namespace Engine {

struct TouchControls {
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);       // held this frame
    static bool GetButtonDown(std::string_view name);   // went down this frame
    static bool GetButtonUp(std::string_view name);     // was released this frame
};

} // namespace Engine
