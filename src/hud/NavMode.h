#pragma once
// Which view the player's jet is seen from, as the aircraft indicator reads it each frame.

#include <cstdint>

enum class NavMode : int32_t {
    Third = 0,     // chase view
    Cockpit = 1,
    None = 2,
};
